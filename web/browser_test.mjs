// The page in a real browser: headless Chromium opens build-web/gedconv.html
// from disk, is given the sample files of each program (by the file
// picker, by the folder picker, dropped), gets the answers typed as keys, and must offer, after FINISHED, exactly the files the
// native programs and gedmodern write from the same samples. The choice of
// the program must be the module's list of its converters. A damaged file
// must end with the program's message and no download. A Stirpex file
// dropped must be identified and Stirpex chosen for it with the reason;
// choosing Cognata for it must ask first; the file Cognata then makes must
// be shown with gedmodern's problems and not be called recommended; and
// "Rescue all" over the three samples must offer the native files, byte for
// byte, and the report. Names typed with bytes above 127 must reach the
// files as those bytes, and the file made from them must be offered under
// its name's code page 437 reading. Any network request after the page has
// loaded fails the test.
//
// Usage: node browser_test.mjs PAGE NATIVE_BUILD SAMPLES OUT_FOLDER
//   NATIVE_BUILD holds stxged/stxged, cogged/cogged, arbged/arbged and
//   gedmodern/gedmodern; OUT_FOLDER receives the screenshots and timings.
// The browser is $CHROMIUM, else the first of chromium, chromium-browser
// and google-chrome on the PATH. Exits 77 when there is none.
import {execFileSync, spawnSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join, resolve} from 'node:path';

import {answer, findBrowser, giveFiles, launchBrowser, openPage, runState, screenOf, waitFor}
  from './testing/browser.mjs';

const [pagePath, nativeBuild, samples, outFolder] = process.argv.slice(2).map((arg) => resolve(arg));
if (!outFolder) {
  console.error('usage: node browser_test.mjs PAGE NATIVE_BUILD SAMPLES OUT_FOLDER');
  process.exit(2);
}

const scratch = mkdtempSync(join(tmpdir(), 'gedconv-browser-'));

// What the native program writes from `files` with `answers` on its input,
// and what gedmodern makes of that.
function nativeRun(program, files, answers) {
  const folder = mkdtempSync(join(scratch, program + '-'));
  for (const file of files) copyFileSync(file, join(folder, basename(file)));
  const run = spawnSync(join(nativeBuild, program, program), [], {cwd: folder, input: answers});
  const result = {exitCode: run.status, screen: run.stdout.toString('latin1'), files: new Map()};
  const before = new Set(files.map((file) => basename(file)));
  for (const name of readdirSync(folder)) {
    if (!before.has(name)) result.files.set(name, readFileSync(join(folder, name)));
  }
  for (const name of [...result.files.keys()]) {
    execFileSync(join(nativeBuild, 'gedmodern', 'gedmodern'), [name], {cwd: folder});
  }
  for (const name of readdirSync(folder)) {
    if (!before.has(name) && !result.files.has(name)) result.files.set(name, readFileSync(join(folder, name)));
  }
  return result;
}

const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
  return condition;
}

// The line that `keys` leave in the terminal's line mode.
function lineOf(keys) {
  let line = '';
  for (const key of Array.isArray(keys) ? keys : [keys]) {
    line = typeof key === 'string' ? line + key : key.press === 'Backspace' ? line.slice(0, -1) : line;
  }
  return line;
}

const CONTINUE = 'Y or N';
const cases = [
  {
    program: 'stxged', label: 'Stirpex', files: [join(samples, 'stirpex', 'MUELLER.CRD')],
    steps: [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'A:MUELLER.CRD'], ['push enter', ''], ['press enter', ''],
            ['B:SMITH.GED', 'STIRPEX.GED']],
    screenshot: true,
  },
  {
    // A typing mistake taken back with Backspace, as the line mode allows.
    program: 'cogged', label: 'Cognata', files: [join(samples, 'cognata', 'mueller.crd')],
    steps: [[CONTINUE, 'y'], ['B:SMITH.CRD', ['c:\\MUELLER.CRX', {press: 'Backspace'}, 'D']],
            ['B:SMITH.GED', 'cognata.ged']],
  },
  {
    // The folder that holds the four files, given whole.
    program: 'arbged', label: 'Arbolix', files: [join(samples, 'arbolix')], how: 'folder',
    names: ['PERSFILE', 'MARRFILE', 'MINDEX', 'PCINDEX'],
    steps: [[CONTINUE, 'Y'], ['Indexes?', 'C:'], ['B:SMITH.GED', 'ARBOLIX.GED']],
  },
];

// The Cognata sample under a lower-case name, as files copied from old
// disks often come: the program's upper-case answer must still reach it.
const lowerCase = join(scratch, 'lower');
mkdirSync(lowerCase);
copyFileSync(join(samples, 'cognata', 'MUELLER.CRD'), join(lowerCase, 'mueller.crd'));
cases[1].files = [join(lowerCase, 'mueller.crd')];

// A Stirpex file cut off inside its header: its structure cannot be found.
const damaged = join(scratch, 'damaged');
mkdirSync(damaged);
writeFileSync(join(damaged, 'BROKEN.CRD'), readFileSync(join(samples, 'stirpex', 'MUELLER.CRD')).subarray(0, 20));

const browserPath = findBrowser();
if (!browserPath) {
  console.log('SKIPPED: no Chromium (set CHROMIUM or install chromium)');
  rmSync(scratch, {recursive: true, force: true});
  process.exit(77);
}
const browser = await launchBrowser(browserPath, scratch);
const timings = {};

async function chooseProgram(page, program) {
  if (program === 'stxged') return;  // the page starts with it
  await page.click('input[name=program][value=' + program + ']');
}

try {
  // The choice of the program is the module's list of its converters:
  // page.html holds no button of its own, and the page's buttons are the
  // programs a fresh instance of the module lists, in its order, by their
  // names, the first one chosen.
  {
    const html = readFileSync(new URL('page.html', import.meta.url), 'utf8');
    check(!/name="program"/.test(html), 'programs: page.html holds buttons of its own');
    const {page, requests, errors} = await openPage(browser, pagePath, mkdtempSync(join(scratch, 'downloads-')));
    await waitFor('the first screen', () => page.evaluate(() => window.gedconvTimings.firstScreen !== null));
    const buttons = await page.$$eval('#programs input[name=program]', (inputs) => inputs.map(
      (input) => ({command: input.value, label: input.parentElement.textContent, checked: input.checked})));
    const listed = await page.evaluate(async () => {
      const output = [];
      let exited;
      const exit = new Promise((resolve) => (exited = resolve));
      const wasm = Uint8Array.from(atob(document.getElementById('gedconv-wasm').textContent.trim()),
                                   (character) => character.charCodeAt(0));
      const module = await createGedconv({
        noInitialRun: true,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(wasm, imports).then(({instance}) => receive(instance));
          return {};
        },
        print: (line) => output.push(line),
        printErr: () => {},
        gedconvExit: (code) => exited(code),
        onAbort: () => exited(null),
      });
      module.callMain(['programs']);
      return {code: await exit, programs: output.map((line) => JSON.parse(line))};
    });
    check(listed.code === 0, 'programs: the module\'s list ended with ' + listed.code);
    const names = listed.programs.map((program) => program.command + ' ' + program.name).join(', ');
    check(names === 'stxged Stirpex, cogged Cognata, arbged Arbolix', 'programs: the module lists ' + names);
    const shown = buttons.map((button) => button.command + button.label).join(',');
    const wanted = listed.programs.map((program) => program.command + ' ' + program.name).join(',');
    check(shown === wanted, 'programs: the page offers ' + shown + ', the module lists ' + wanted);
    check(buttons.map((button) => button.checked).join() === buttons.map((button, i) => i === 0).join(),
          'programs: not the first one alone is chosen');
    check(requests.length === 0, 'programs: network requests after load: ' + requests.join(', '));
    check(errors.length === 0, 'programs: errors in the page: ' + errors.join('; '));
    await page.close();
  }

  for (const c of cases) {
    const inputs = c.how === 'folder' ? c.names.map((name) => join(c.files[0], name)) : c.files;
    const expected = nativeRun(c.program, inputs, c.steps.map(([, keys]) => lineOf(keys) + '\n').join(''));
    check(expected.exitCode === 0 && expected.files.size === 2, c.label + ': the native run did not finish');
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, errors} = await openPage(browser, pagePath, downloads);
    await waitFor('the first screen', () => page.evaluate(() => window.gedconvTimings.firstScreen !== null));
    if (c.program === 'stxged') {
      timings.openToFirstBannerMs = Math.round(await page.evaluate(() => window.gedconvTimings.firstScreen));
    }
    await giveFiles(page, c.files, c.names || c.files.map((file) => basename(file)), c.how);
    await chooseProgram(page, c.program);
    await page.click('#terminal');
    await answer(page, c.steps);
    const state = await waitFor('the end of the run', async () => {
      const now = await runState(page);
      return now !== 'running' && now;
    }, 60);
    check(state === 'finished', c.label + ': the run ended ' + state);
    check((await screenOf(page)).includes('FINISHED'), c.label + ': no FINISHED on the screen');
    const links = await page.$$eval('#result a', (anchors) => anchors.map(
      (a) => ({name: a.download, text: a.textContent, recommended: a.classList.contains('recommended')})));
    const offered = links.map((link) => link.name).sort().join(', ');
    const wanted = [...expected.files.keys()].sort().join(', ');
    check(offered === wanted, c.label + ': offered ' + offered + ', expected ' + wanted);
    if (c.screenshot) await page.screenshot({path: join(outFolder, 'finished-run.png')});
    for (const link of links) {
      await page.click('#result a[download="' + link.name + '"]');
      const file = join(downloads, link.name);
      await waitFor('the download of ' + link.name, () => existsSync(file) && !existsSync(file + '.crdownload'));
      check(expected.files.has(link.name) && Buffer.compare(readFileSync(file), expected.files.get(link.name)) === 0,
            c.label + ': ' + link.name + ' differs from the native file');
    }
    const modern = links.find((link) => link.name.endsWith('-utf8.ged'));
    check(modern && modern.text.includes('15 individuals, 5 families'),
          c.label + ': the counts are not shown: ' + (modern && modern.text));
    check(modern && modern.recommended, c.label + ': gedmodern\'s file, with no problems, is not recommended');
    check((await page.$$('#result .problems')).length === 0, c.label + ': problems are shown for a clean file');
    check(requests.length === 0, c.label + ': network requests after load: ' + requests.join(', '));
    check(errors.length === 0, c.label + ': errors in the page: ' + errors.join('; '));
    await page.close();
  }

  // The damaged file, dropped on the page: the program's own report on the
  // screen, no download.
  {
    const steps = [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'BROKEN.CRD'], ['push enter', '']];
    const expected = nativeRun('stxged', [join(damaged, 'BROKEN.CRD')], 'Y\nBROKEN.CRD\n\n');
    const report = expected.screen.trimEnd().split('\n').pop();
    check(expected.exitCode === 1 && report.length > 0, 'damaged: the native run did not fail');
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, errors} = await openPage(browser, pagePath, downloads);
    await giveFiles(page, [join(damaged, 'BROKEN.CRD')], ['BROKEN.CRD'], 'drop');
    await page.click('#terminal');
    await answer(page, steps);
    await waitFor('the report "' + report + '"', async () => (await screenOf(page)).includes(report));
    // A key ends the pause of ten seconds that follows the report early.
    const pressed = Date.now();
    await page.keyboard.press('Space');
    const state = await waitFor('the end of the run', async () => {
      const now = await runState(page);
      return now !== 'running' && now;
    });
    const waited = Date.now() - pressed;
    check(state === 'failed', 'damaged: the run ended ' + state);
    check(waited < 5000, 'damaged: the key did not end the pause (the run ended ' + waited + ' ms after it)');
    check((await page.$$('#result a')).length === 0, 'damaged: a download is offered');
    check(requests.length === 0, 'damaged: network requests after load: ' + requests.join(', '));
    check(errors.length === 0, 'damaged: errors in the page: ' + errors.join('; '));
    await page.close();
  }
  // A Stirpex file dropped on a page where Cognata is chosen: identified at
  // once, Stirpex chosen for it with the reason, its run started.
  {
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, errors} = await openPage(browser, pagePath, downloads);
    await waitFor('the first screen', () => page.evaluate(() => window.gedconvTimings.firstScreen !== null));
    await page.click('input[name=program][value=cogged]');
    await waitFor('the Cognata banner', async () => (await screenOf(page)).includes('convert Cognata files'));
    await giveFiles(page, [join(samples, 'stirpex', 'MUELLER.CRD')], ['MUELLER.CRD'], 'drop');
    const why = 'MUELLER.CRD is a Stirpex card file: 16 people, cards of 512 bytes';
    await waitFor('the reason for the choice', () => page.$eval('#chosen', (p) => p.textContent)
      .then((text) => text.includes(why)));
    check(await page.$eval('input[name=program][value=stxged]', (input) => input.checked),
          'identified: Stirpex is not chosen');
    await waitFor('the Stirpex banner', async () => (await screenOf(page)).includes('convert Stirpex files'));
    await page.screenshot({path: join(outFolder, 'identified.png')});

    // Cognata chosen for the Stirpex file: the page asks first, and the run
    // goes on meanwhile; "Keep" keeps Stirpex.
    await page.click('input[name=program][value=cogged]');
    await waitFor('the question', () => page.evaluate(() => document.body.dataset.asking === 'cogged'));
    const question = await page.$eval('#question-text', (p) => p.textContent);
    check(question.includes(why) && question.includes('Run Cognata'), 'asking: the question is ' + question);
    check(!(await screenOf(page)).includes('convert Cognata files'), 'asking: Cognata ran before the answer');
    await page.screenshot({path: join(outFolder, 'asking.png')});
    await page.click('#question-no');
    check(await page.$eval('input[name=program][value=stxged]', (input) => input.checked),
          'asking: "Keep Stirpex" did not keep it');
    check(await page.$eval('#question', (box) => box.hidden), 'asking: the question stays after the answer');

    // Asked again and answered yes: Cognata runs on the Stirpex file, and
    // what gedmodern finds in the result is shown; its file is not called
    // recommended.
    await page.click('input[name=program][value=cogged]');
    await waitFor('the question', () => page.evaluate(() => document.body.dataset.asking === 'cogged'));
    await page.click('#question-yes');
    await waitFor('the Cognata banner', async () => (await screenOf(page)).includes('convert Cognata files'));
    await page.click('#terminal');
    await answer(page, [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'MUELLER.CRD'], ['B:SMITH.GED', 'WRONG.GED']]);
    const state = await waitFor('the end of the run', async () => {
      const now = await runState(page);
      return now !== 'running' && now;
    }, 60);
    check(state === 'finished', 'problems: the run ended ' + state);
    const problems = await page.$$eval('#result .problems li', (items) => items.map((item) => item.textContent));
    check(problems.some((problem) => problem.startsWith('records whose id an earlier record has')),
          'problems: not shown: ' + problems.join('; '));
    const modern = await page.$eval('#result a[download="WRONG-utf8.ged"]',
                                    (a) => ({text: a.textContent, recommended: a.classList.contains('recommended')}));
    check(!modern.recommended && !modern.text.includes('(recommended'),
          'problems: the file is called recommended: ' + modern.text);
    await page.screenshot({path: join(outFolder, 'problems.png'), fullPage: true});
    check(requests.length === 0, 'identified: network requests after load: ' + requests.join(', '));
    check(errors.length === 0, 'identified: errors in the page: ' + errors.join('; '));
    await page.close();
  }

  // Names with bytes above 127, typed as code page 437 gives them: a file
  // given as MÜLLER.CRD is held as 4D 9A 4C 4C 45 52 .CRD and found when
  // that name is typed; the GEDCOM file typed as üBER.GED is created as
  // 81 42 45 52 .GED, holds what the native program writes under those
  // bytes, and is offered under its code page 437 reading.
  {
    const cardName = Buffer.concat([Buffer.from([0x4d, 0x9a]), Buffer.from('LLER.CRD')]);
    const gedcomName = Buffer.concat([Buffer.from([0x81]), Buffer.from('BER.GED')]);
    const sample = join(samples, 'stirpex', 'MUELLER.CRD');
    const native = mkdtempSync(join(scratch, 'names-native-'));
    const inFolder = (name) => Buffer.concat([Buffer.from(native + '/'), name]);
    copyFileSync(sample, inFolder(cardName));
    const run = spawnSync(join(nativeBuild, 'stxged', 'stxged'), [], {
      cwd: native,
      input: Buffer.concat([Buffer.from('Y\n'), cardName, Buffer.from('\n\n\n'), gedcomName, Buffer.from('\n')]),
    });
    check(run.status === 0 && existsSync(inFolder(gedcomName)), 'names: the native run did not finish');
    const given = mkdtempSync(join(scratch, 'names-given-'));
    copyFileSync(sample, join(given, 'MÜLLER.CRD'));
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, errors} = await openPage(browser, pagePath, downloads);
    await waitFor('the first screen', () => page.evaluate(() => window.gedconvTimings.firstScreen !== null));
    await giveFiles(page, [join(given, 'MÜLLER.CRD')], ['MÜLLER.CRD'], 'drop');
    await page.click('#terminal');
    await answer(page, [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'MÜLLER.CRD'], ['push enter', ''], ['press enter', ''],
                        ['B:SMITH.GED', 'üBER.GED']]);
    const state = await waitFor('the end of the run', async () => {
      const now = await runState(page);
      return now !== 'running' && now;
    }, 60);
    check(state === 'finished', 'names: the run ended ' + state);
    const offered = await page.$$eval('#result a', (anchors) => anchors.map((a) => a.download).sort().join(', '));
    check(offered === 'üBER-utf8.ged, üBER.GED', 'names: offered ' + offered);
    const held = await page.$eval('#held', (line) => line.textContent);
    check(held === 'MÜLLER.CRD, üBER.GED', 'names: the files line says ' + held);
    if (offered.includes('üBER.GED')) {
      await page.click('#result a[download="üBER.GED"]');
      const file = join(downloads, 'üBER.GED');
      await waitFor('the download of üBER.GED', () => existsSync(file) && !existsSync(file + '.crdownload'));
      check(existsSync(inFolder(gedcomName)) && Buffer.compare(readFileSync(file), readFileSync(inFolder(gedcomName))) === 0,
            'names: üBER.GED differs from the native file');
    }
    check(requests.length === 0, 'names: network requests after load: ' + requests.join(', '));
    check(errors.length === 0, 'names: errors in the page: ' + errors.join('; '));
    await page.close();
  }

  // "Rescue all" over the three samples given at once: every file offered
  // is the native programs' file from the same answers, byte for byte.
  {
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, errors} = await openPage(browser, pagePath, downloads);
    const arbolix = ['PERSFILE', 'MARRFILE', 'MINDEX', 'PCINDEX'].map((name) => join(samples, 'arbolix', name));
    const given = [join(samples, 'stirpex', 'MUELLER.CRD'), join(lowerCase, 'mueller.crd'), ...arbolix];
    await giveFiles(page, given, given.map((file) => basename(file)), 'drop');
    await waitFor('the files identified', () => page.$$eval('#identified p', (lines) => lines.length === 3));
    await page.click('#rescue-all');
    await waitFor('the rescue', () => page.evaluate(() => document.body.dataset.rescue === 'done'), 120);
    const blocks = await page.$$eval('#result .rescued', (divs) => divs.map((div) => ({
      input: div.dataset.input,
      links: [...div.querySelectorAll('a')].map((a) => ({name: a.download, recommended: a.classList.contains('recommended')})),
    })));
    const inputs = {
      'MUELLER.CRD': ['stxged', [given[0]]],
      'mueller.crd': ['cogged', [given[1]]],
      'Arbolix files': ['arbged', arbolix],
    };
    check(blocks.map((block) => block.input).sort().join(', ') === Object.keys(inputs).sort().join(', '),
          'rescue all: the inputs are ' + blocks.map((block) => block.input).join(', '));
    for (const block of blocks) {
      const [program, files] = inputs[block.input] || [];
      const gedcom = block.links.find((link) => link.name.endsWith('.GED'));
      const modern = block.links.find((link) => link.name.endsWith('-utf8.ged'));
      if (!check(program && gedcom && modern, 'rescue all: ' + block.input + ' offers ' +
                 block.links.map((link) => link.name).join(', '))) continue;
      check(modern.recommended, 'rescue all: ' + modern.name + ' is not recommended');
      const answers = program === 'stxged' ? ['Y', basename(files[0]), '', '', gedcom.name]
                    : program === 'cogged' ? ['Y', basename(files[0]), gedcom.name] : ['Y', '', gedcom.name];
      const expected = nativeRun(program, files, answers.map((line) => line + '\n').join(''));
      for (const link of [gedcom, modern]) {
        await page.click('#result a[download="' + link.name + '"]');
        const file = join(downloads, link.name);
        await waitFor('the download of ' + link.name, () => existsSync(file) && !existsSync(file + '.crdownload'));
        check(expected.files.has(link.name) && Buffer.compare(readFileSync(file), expected.files.get(link.name)) === 0,
              'rescue all: ' + link.name + ' differs from the native file');
      }
    }
    await page.click('#result a[download="rescue-report.json"]');
    const reportFile = join(downloads, 'rescue-report.json');
    await waitFor('the report', () => existsSync(reportFile) && !existsSync(reportFile + '.crdownload'));
    const report = JSON.parse(readFileSync(reportFile, 'utf8'));
    check(report.exit_code === 0 && report.inputs.length === 3 &&
          report.inputs.every((row) => row.status === 'rescued' && row.persons === 15 && row.families === 5),
          'rescue all: the report is ' + JSON.stringify(report));
    await page.screenshot({path: join(outFolder, 'rescued.png'), fullPage: true});
    check(requests.length === 0, 'rescue all: network requests after load: ' + requests.join(', '));
    check(errors.length === 0, 'rescue all: errors in the page: ' + errors.join('; '));
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(scratch, {recursive: true, force: true});
}

writeFileSync(join(outFolder, 'browser-timings.json'), JSON.stringify(timings, null, 2) + '\n');
console.log('timings: ' + JSON.stringify(timings));
if (failures.length) {
  for (const failure of failures) console.log('FAILED: ' + failure);
  process.exit(1);
}
console.log('browser test passed: the programs offered, ' + cases.length + ' conversions, one damaged file, ' +
            'the identification, the question, the problems, names beyond ASCII and Rescue all');
