// The page around the real programs: the terminal they run in, the files
// the user gives them, one run after another, and the files a run writes,
// offered for download. Nothing here talks to the network.
'use strict';

(() => {
  // The characters of the bytes 0x80 to 0xFF on a DOS screen (code page 437).
  const CP437_HIGH = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥\u20a7ƒáíóúñÑªº¿\u2310¬½¼¡«»\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580αßΓπΣσµτΦΘΩδ\u221eφε\u2229\u2261±\u2265\u2264\u2320\u2321÷\u2248°\u2219·\u221a\u207f²\u25a0\u00a0';
  // The converters, by command, as the module lists them: the name of each
  // (NAMES), the program for each format the identification names
  // (PROGRAM_OF) and back (FORMAT_OF); filled once the module has said.
  const NAMES = {};
  const PROGRAM_OF = {};
  const FORMAT_OF = {};
  let firstProgram = null;
  const ARBOLIX_FILES = ['PERSFILE', 'MARRFILE', 'MINDEX', 'PCINDEX'];
  const FOLDER = '/disk';

  // Screen bytes as the old screen shows them.
  function screenText(bytes) {
    let text = '';
    for (const byte of bytes) text += byte < 0x80 ? String.fromCharCode(byte) : CP437_HIGH[byte - 0x80];
    return text;
  }

  // Typed text as the bytes the old keyboard gave; a character that code
  // page 437 lacks becomes '?'.
  function dosBytes(text) {
    const bytes = [];
    for (const character of text) {
      const code = character.codePointAt(0);
      const high = CP437_HIGH.indexOf(character);
      bytes.push(code < 0x80 ? code : high >= 0 ? 0x80 + high : 0x3f);
    }
    return bytes;
  }

  // The files of the folder are held under the names its file system
  // stores, one character per byte of the name the programs see (0x81 as
  // U+0081), as the module's file calls store them.
  function storedName(bytes) {
    return String.fromCharCode(...bytes);
  }

  // A stored name as the old screen shows it: its code page 437 reading, the
  // name a file is shown and offered for download under.
  function shownName(stored) {
    return screenText(Array.from(stored, (character) => character.charCodeAt(0) & 0xff));
  }

  // The name a given file is held under: the code page 437 bytes of its
  // name when every character of it has one, so that the user types it as
  // on the old machine; else the UTF-8 bytes of its name, as today's
  // systems store it.
  function givenName(name) {
    const readable = Array.from(name).every((character) => character < '\x80' || CP437_HIGH.includes(character));
    return storedName(readable ? dosBytes(name) : new TextEncoder().encode(name));
  }

  function decodeBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Compiled once; every run gets a fresh instance.
  const compiled = WebAssembly.compile(decodeBase64(document.getElementById('gedconv-wasm').textContent));

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    convertEol: true,  // LF to CR LF, as the terminal driver of the old screen did
    cursorBlink: true,
    fontFamily: 'monospace',
    fontSize: 15,
    scrollback: 1000,
  });
  terminal.open(document.getElementById('terminal'));

  let audio = null;
  terminal.onBell(() => {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (error) {
      // No sound on this machine.
    }
  });

  // The keys typed into the terminal, one entry per key: a character, or a
  // whole escape sequence (an arrow key).
  class Keyboard {
    constructor() {
      this.keys = [];
      this.wake = null;
    }
    push(data) {
      if (data.startsWith('\x1b')) {
        this.keys.push(data);
      } else {
        for (const character of data) this.keys.push(character);
      }
      if (this.wake) this.wake();
    }
    clear() {
      this.keys = [];
    }
    // The next key, or null when `milliseconds` (not negative) pass first.
    next(milliseconds) {
      if (this.keys.length) return Promise.resolve(this.keys.shift());
      return new Promise((resolve) => {
        let timer = null;
        this.wake = () => {
          this.wake = null;
          if (timer !== null) clearTimeout(timer);
          resolve(this.keys.shift());
        };
        if (milliseconds >= 0) {
          timer = setTimeout(() => {
            this.wake = null;
            resolve(null);
          }, milliseconds);
        }
      });
    }
  }
  const keyboard = new Keyboard();
  terminal.onData((data) => keyboard.push(data));

  // When the first screen bytes came and when the last run ended, in
  // milliseconds since the page was opened (performance.now()).
  const timings = {firstScreen: null, runEnd: null};
  window.gedconvTimings = timings;

  // The console's side in the page, for one run: a run that was replaced by
  // a newer one gets no more keys and its screen is dropped.
  function terminalFor(run) {
    return {
      write(bytes) {
        if (run !== current) return;
        if (timings.firstScreen === null) timings.firstScreen = performance.now();
        terminal.write(screenText(bytes));
      },
      // The terminal's line mode: typed keys are echoed, Backspace takes the
      // last one back, Enter ends the line, Ctrl-D on an empty line ends the
      // input.
      async readLine(capacity) {
        const line = [];
        for (;;) {
          const key = await keyboard.next(-1);
          if (run !== current) return new Promise(() => {});
          if (key === '\r' || key === '\n') {
            terminal.write('\n');
            return Uint8Array.from(line);
          }
          if (key === '\x7f' || key === '\b') {
            if (line.length) {
              line.pop();
              terminal.write('\b \b');
            }
            continue;
          }
          if (key === '\x04') {
            if (!line.length) return null;
            continue;
          }
          if (key.startsWith('\x1b') || key < ' ') continue;
          const bytes = dosBytes(key);
          if (line.length + bytes.length > capacity) {
            terminal.write('\x07');
            continue;
          }
          line.push(...bytes);
          terminal.write(screenText(bytes));
        }
      },
      async waitForKey(milliseconds) {
        await keyboard.next(milliseconds);
        if (run !== current) return new Promise(() => {});
      },
    };
  }

  // The user's files, by name, as they lie in the program's current folder.
  const held = new Map();
  let current = null;

  function showHeld() {
    const names = [...held.keys()].sort().map(shownName);
    document.getElementById('held').textContent = names.length ? names.join(', ') : 'none yet';
  }

  function chosenProgram() {
    return document.querySelector('input[name=program]:checked').value;
  }

  // A fresh instance of the module, its current folder holding `files`.
  // Resolves to the module and a promise of its exit code (null when it
  // broke off).
  async function instantiate(run, files, output, console = terminalFor(run)) {
    let exited;
    const exit = new Promise((resolve) => (exited = resolve));
    const module = await createGedconv({
      gedconvTerminal: console,
      noInitialRun: true,
      instantiateWasm(imports, receive) {
        compiled.then((code) => WebAssembly.instantiate(code, imports)).then((instance) => receive(instance));
        return {};
      },
      print: (line) => output.push(line),
      printErr: (line) => output.push(line),
      gedconvExit: (code) => exited(code),
      onAbort: () => exited(null),
    });
    module.FS.mkdir(FOLDER);
    module.FS.chdir(FOLDER);
    for (const [name, bytes] of files) module.FS.writeFile(name, bytes);
    return {module, exit};
  }

  // The files of the folder, each with the identity of its node: a file
  // that a run writes (under a temporary name, then renamed) is a new node.
  function listing(module) {
    const nodes = new Map();
    for (const name of module.FS.readdir(FOLDER)) {
      if (name === '.' || name === '..') continue;
      const node = module.FS.lookupPath(FOLDER + '/' + name).node;
      if (!module.FS.isDir(node.mode)) nodes.set(name, node.id);
    }
    return nodes;
  }

  function written(module, before) {
    const names = [];
    for (const [name, id] of listing(module)) {
      if (before.get(name) !== id) names.push(name);
    }
    return names;
  }

  function countRecords(bytes) {
    const text = new TextDecoder().decode(bytes);
    return {
      individuals: (text.match(/^0 @[^@]+@ INDI\b/gm) || []).length,
      families: (text.match(/^0 @[^@]+@ FAM\b/gm) || []).length,
    };
  }

  function downloadLink(name, bytes, label) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = shownName(name);
    link.textContent = label;
    return link;
  }

  function setResult(...parts) {
    const result = document.getElementById('result');
    result.replaceChildren(...parts);
  }

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  // Runs the chosen program in the terminal until it ends; on FINISHED,
  // offers the file it wrote and the same file through gedmodern.
  async function startRun() {
    const program = chosenProgram();
    const run = {program};
    current = run;
    document.body.dataset.run = 'running';
    keyboard.clear();
    terminal.reset();
    setResult(paragraph(NAMES[program] + ' is running in the terminal: click it and answer there.'));
    terminal.focus();
    const {module, exit} = await instantiate(run, held, []);
    if (run !== current) return;
    const before = listing(module);
    run.module = module;
    run.before = before;
    module.callMain([program]);
    const code = await exit;
    if (run !== current) return;
    timings.runEnd = performance.now();
    const names = code === 0 ? written(module, before) : [];
    if (!names.length) {
      document.body.dataset.run = code === 0 ? 'ended' : 'failed';
      setResult(paragraph(code === 0 ? 'The run ended without writing a GEDCOM file.'
                                     : 'The run failed and wrote no file; the terminal shows why.'));
      return;
    }
    const parts = [];
    for (const name of names) {
      const bytes = module.FS.readFile(FOLDER + '/' + name);
      held.set(name, bytes);
      parts.push(...(await modernized(run, name, bytes)));
      parts.push(downloadLink(name, bytes, shownName(name) + ' (as written by the converter, PAF 2.1 flavour, code page 437)'));
    }
    showHeld();
    if (run !== current) return;
    setResult(paragraph('FINISHED. Download:'), ...parts);
    document.body.dataset.run = 'finished';
  }

  // What gedmodern says of the file it wrote: its list of problems that
  // readers of the file will trip on, one per line, after its heading.
  function problemsOf(output) {
    const heading = output.findIndex((line) => line.startsWith('Problems that readers of the file will trip on'));
    if (heading < 0) return [];
    const problems = [];
    for (const line of output.slice(heading + 1)) {
      if (!line.startsWith('  ')) break;
      problems.push(line.trim());
    }
    return problems;
  }

  // gedmodern run on `name`: its file, counts and problems, or its message.
  async function runGedmodern(run, name, bytes) {
    const output = [];
    const {module, exit} = await instantiate(run, new Map([[name, bytes]]), output);
    const before = listing(module);
    module.callMain(['gedmodern', name]);
    const code = await exit;
    const names = code === 0 ? written(module, before) : [];
    if (names.length !== 1) return {message: output.join(' ')};
    const modern = module.FS.readFile(FOLDER + '/' + names[0]);
    return {name: names[0], bytes: modern, counts: countRecords(modern), problems: problemsOf(output)};
  }

  // The download of gedmodern's file, called recommended only when
  // gedmodern found no problem in it, with its problems beside it.
  function modernParts(modern) {
    const {counts, problems} = modern;
    const what = 'for today\'s programs: GEDCOM 5.5.1, UTF-8; ' + counts.individuals + ' individuals, ' +
                 counts.families + ' families';
    if (!problems.length) {
      const link = downloadLink(modern.name, modern.bytes, shownName(modern.name) + ' (recommended ' + what + ')');
      link.className = 'recommended';
      return [link];
    }
    const link = downloadLink(modern.name, modern.bytes, shownName(modern.name) + ' (' + what + '; not recommended: ' +
                              problems.length + (problems.length === 1 ? ' problem' : ' problems') + ')');
    const box = document.createElement('div');
    box.className = 'problems';
    box.append(paragraph('gedmodern found problems that readers of ' + shownName(modern.name) + ' will trip on:'));
    const list = document.createElement('ul');
    for (const problem of problems) {
      const item = document.createElement('li');
      item.textContent = problem;
      list.append(item);
    }
    box.append(list);
    return [link, box];
  }

  // The download of `name` through gedmodern, or the reason there is none.
  async function modernized(run, name, bytes) {
    const modern = await runGedmodern(run, name, bytes);
    if (!modern.name) return [paragraph('gedmodern could not convert it: ' + modern.message)];
    return modernParts(modern);
  }

  // The files the user gave (not those the runs wrote), and what each is.
  const given = new Set();
  let found = [];        // the identification of the files given, as the module gives it
  let setFolder = null;  // the name of the folder an Arbolix set came in, when known

  // The name a result of the identification is about: the file's name, or
  // null for the Arbolix set (the whole folder).
  function nameOf(result) {
    return result.path === '.' ? null : result.path.replace(/^\.\//, '');
  }

  // What the result says, as one line: "MUELLER.CRD is a Stirpex card file:
  // 16 people, cards of 512 bytes".
  function sentenceOf(result) {
    const name = nameOf(result);
    return (name === null ? 'The four Arbolix files (' + ARBOLIX_FILES.join(', ') + ') are' : shownName(name) + ' is') +
           ' ' +
           result.summary + '.';
  }

  // Identifies the files given, in a module of their own.
  async function identifyGiven() {
    const files = new Map([...given].map((name) => [name, held.get(name)]));
    const output = [];
    const {module, exit} = await instantiate({}, files, output);
    module.callMain(['identify', '.']);
    if ((await exit) !== 0) return [];
    return output.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  }

  // The program chosen for a file or set it identified: {result, program}.
  let chosenFor = null;

  // A line per file or set given; the one the program was chosen for says
  // so, and says so too when the user chose another program for it.
  function showFound() {
    const lines = document.getElementById('identified');
    lines.replaceChildren(...found.map((result) => {
      let text = sentenceOf(result);
      const chosen = chosenFor && chosenFor.result.path === result.path;
      if (chosen) {
        const running = current ? current.program : chosenFor.program;
        text += running === chosenFor.program ? ' ' + NAMES[chosenFor.program] + ' is chosen for it.'
                                              : ' You chose ' + NAMES[running] + ' for it instead.';
      }
      const line = paragraph(text);
      line.dataset.format = result.format;
      if (chosen) line.id = 'chosen';
      return line;
    }));
  }

  // The formats of the files given that the identification names.
  function knownFormats() {
    return found.map((result) => result.format).filter((format) => PROGRAM_OF[format]);
  }

  async function addFiles(files, folder = null) {
    // Which program reads a file is known once the programs are.
    await offered;
    const names = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const name = givenName(file.name);
      held.set(name, bytes);
      given.add(name);
      names.push(name);
      // A run that is going on sees the file at once, as a disk put in.
      if (current && current.module) {
        try {
          current.module.FS.writeFile(FOLDER + '/' + name, bytes);
          // Given, not written by the run.
          current.before.set(name, current.module.FS.lookupPath(FOLDER + '/' + name).node.id);
        } catch (error) {
          // The run has ended; the next one gets the file.
        }
      }
    }
    if (folder && names.some((name) => ARBOLIX_FILES.includes(name.toUpperCase()))) setFolder = folder;
    showHeld();
    found = await identifyGiven();
    // The program for the first of the new files (or their set) that is
    // one the programs read; a run of another program starts again with it.
    const added = found.filter((result) => PROGRAM_OF[result.format] &&
                               (nameOf(result) === null ? names.some((name) => ARBOLIX_FILES.includes(name.toUpperCase()))
                                                        : names.includes(nameOf(result))));
    if (!added.length) {
      showFound();
      return;
    }
    const program = PROGRAM_OF[added[0].format];
    chosenFor = {result: added[0], program};
    if (program !== chosenProgram() || (current && current.program !== program)) {
      document.querySelector('input[name=program][value=' + program + ']').checked = true;
      hideQuestion();
      startRun();
    }
    showFound();
  }

  // The user chose `program`. When the files given are identified as
  // another program's, the page asks before it runs that program on them.
  function programChosen(program) {
    const formats = knownFormats();
    const previous = current ? current.program : firstProgram;
    if (!formats.length || formats.includes(FORMAT_OF[program])) {
      hideQuestion();
      startRun();
      showFound();
      return;
    }
    const other = found.find((result) => PROGRAM_OF[result.format]);
    const box = document.getElementById('question');
    document.getElementById('question-text').textContent =
        sentenceOf(other) + ' Run ' + NAMES[program] + ' on the files all the same?';
    document.getElementById('question-yes').textContent = 'Run ' + NAMES[program];
    document.getElementById('question-no').textContent = 'Keep ' + NAMES[previous];
    box.hidden = false;
    document.body.dataset.asking = program;
    answerQuestion = (yes) => {
      hideQuestion();
      if (yes) {
        startRun();
        showFound();
      } else {
        document.querySelector('input[name=program][value=' + previous + ']').checked = true;
      }
    };
  }

  let answerQuestion = null;
  function hideQuestion() {
    document.getElementById('question').hidden = true;
    delete document.body.dataset.asking;
    answerQuestion = null;
  }
  document.getElementById('question-yes').addEventListener('click', () => answerQuestion && answerQuestion(true));
  document.getElementById('question-no').addEventListener('click', () => answerQuestion && answerQuestion(false));

  // One input rescued as gedconv rescue rescues it, in a module of its
  // own: the converter's own run with the answers a person would type and
  // no pauses, then gedmodern's. Gives its row of the report, and the parts
  // of the page that offer its files.
  async function rescueOne(input, base) {
    const gedcom = base + '.GED';
    const modernName = base + '-utf8.ged';
    const files = new Map([...given].map((name) => [name, held.get(name)]));
    const output = [];
    const {module, exit} = await instantiate({}, files, output);
    // An Arbolix set is its folder, named as more than a drive.
    const source = input.name === null ? FOLDER : input.name;
    module.callMain(['rescue', input.format, source, gedcom, modernName]);
    const code = await exit;
    let row = null;
    try {
      row = JSON.parse(output.join('\n')).inputs[0];
    } catch (error) {
      row = {status: 'failed', persons: null, families: null, problems: [], outputs: [],
             message: 'the rescue ended with code ' + code};
    }
    row.input = input.label;
    row.format = input.format;
    const program = PROGRAM_OF[input.format];
    if (row.status !== 'rescued') {
      return {row, parts: [paragraph(input.label + ': ' + NAMES[program] + ' stopped: ' + row.message)]};
    }
    const bytes = module.FS.readFile(FOLDER + '/' + gedcom);
    const modern = module.FS.readFile(FOLDER + '/' + modernName);
    const parts = modernParts({name: modernName, bytes: modern, counts: countRecords(modern), problems: row.problems});
    parts.push(downloadLink(gedcom, bytes, shownName(gedcom) + ' (as written by ' + NAMES[program] + ', PAF 2.1 flavour, code page 437)'));
    return {row, parts};
  }

  // Every file and set given, rescued one after the other without the
  // dialogue; each result offered for download, and the report.
  async function rescueAll() {
    document.body.dataset.rescue = 'running';
    const status = document.getElementById('rescue-status');
    status.textContent = 'Rescuing...';
    const rows = [];
    const blocks = [];
    const used = new Set();
    for (const result of found) {
      const name = nameOf(result);
      const label = name === null ? (setFolder || 'Arbolix files') : shownName(name);
      const block = document.createElement('div');
      block.className = 'rescued';
      block.dataset.input = label;
      block.append(paragraph(sentenceOf(result)));
      blocks.push(block);
      if (!PROGRAM_OF[result.format]) {
        rows.push({input: label, format: result.format, status: 'skipped', persons: null, families: null,
                   problems: [], outputs: [], message: result.reason});
        block.append(paragraph('Skipped: ' + (result.format === 'ambiguous' ? 'it could be either program\'s file.'
                                                                             : 'no program here reads it.')));
        continue;
      }
      // Named after the file, or the set's folder; never two alike, as a
      // name differing only in case is the same file to the programs.
      const stem = name === null ? (setFolder ? givenName(setFolder) : 'ARBOLIX') : name.replace(/\.[^.]*$/, '') || name;
      let base = stem;
      for (let k = 2; used.has(base.toLowerCase()); ++k) base = stem + '-' + k;
      used.add(base.toLowerCase());
      const {row, parts} = await rescueOne({name, label, format: result.format}, base);
      rows.push(row);
      block.append(...parts);
    }
    const report = {inputs: rows,
                    exit_code: rows.length && rows.every((row) => row.status === 'rescued' && !row.problems.length) ? 0 : 1};
    const reportBytes = new TextEncoder().encode(JSON.stringify(report, null, 2) + '\n');
    const rescued = rows.filter((row) => row.status === 'rescued').length;
    status.textContent = 'Rescued ' + rescued + ' of ' + rows.length + (rows.length === 1 ? ' input.' : ' inputs.');
    setResult(paragraph('Rescue all: ' + status.textContent), ...blocks,
              downloadLink('rescue-report.json', reportBytes, 'rescue-report.json (what came of each input)'));
    document.body.dataset.rescue = 'done';
  }

  // The files of a dropped folder, one level deep, as the old programs
  // knew no more.
  function filesOf(entry) {
    if (entry.isFile) return new Promise((resolve) => entry.file((file) => resolve([file]), () => resolve([])));
    return new Promise((resolve) => {
      entry.createReader().readEntries(async (entries) => {
        const files = [];
        for (const child of entries) {
          if (child.isFile) files.push(...(await filesOf(child)));
        }
        resolve(files);
      }, () => resolve([]));
    });
  }

  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry());
    if (entries.every((entry) => entry)) {
      const files = [];
      for (const entry of entries) files.push(...(await filesOf(entry)));
      const folder = entries.find((entry) => entry.isDirectory);
      await addFiles(files, folder ? folder.name : null);
    } else {
      await addFiles([...event.dataTransfer.files]);
    }
  });
  for (const id of ['pick-files', 'pick-folder']) {
    const input = document.getElementById(id);
    input.addEventListener('change', async () => {
      const files = [...input.files];
      const path = files.length ? files[0].webkitRelativePath || '' : '';
      await addFiles(files, path.includes('/') ? path.split('/')[0] : null);
      input.value = '';
    });
  }
  document.getElementById('restart').addEventListener('click', startRun);
  document.getElementById('rescue-all').addEventListener('click', rescueAll);

  // The choice of the program, a button per converter the module lists, the
  // first one chosen; then its run.
  async function offerPrograms() {
    const output = [];
    const {module, exit} = await instantiate({}, new Map(), output);
    module.callMain(['programs']);
    if ((await exit) !== 0) throw new Error('the module did not list its programs');
    const programs = output.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
    const choice = document.getElementById('programs');
    for (const program of programs) {
      NAMES[program.command] = program.name;
      if (program.format !== null) {
        PROGRAM_OF[program.format] = program.command;
        FORMAT_OF[program.command] = program.format;
      }
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'program';
      input.value = program.command;
      input.checked = firstProgram === null;
      input.addEventListener('change', () => programChosen(input.value));
      const label = document.createElement('label');
      label.append(input, ' ' + program.name);
      choice.append(' ', label);
      if (firstProgram === null) firstProgram = program.command;
    }
  }
  const offered = offerPrograms();

  showHeld();
  offered.then(startRun);
})();
