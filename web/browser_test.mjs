// The page in a real browser: headless Chromium opens build-web/gedconv.html
// from disk, is given the sample files of each program, gets the answers
// typed as keys, and must offer, after FINISHED, exactly the files the
// native programs and gedmodern write from the same samples. A damaged file
// must end with the program's message and no download. Any network request
// after the page has loaded fails the test.
//
// Usage: node browser_test.mjs PAGE NATIVE_BUILD SAMPLES OUT_FOLDER
//   NATIVE_BUILD holds stxged/stxged, cogged/cogged, arbged/arbged and
//   gedmodern/gedmodern; OUT_FOLDER receives the screenshot and timings.
// The browser is $CHROMIUM, else the first of chromium, chromium-browser
// and google-chrome on the PATH. Exits 77 when there is none.
import {execFileSync, spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, copyFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, nativeBuild, samples, outFolder] = process.argv.slice(2).map((arg) => resolve(arg));
if (!outFolder) {
  console.error('usage: node browser_test.mjs PAGE NATIVE_BUILD SAMPLES OUT_FOLDER');
  process.exit(2);
}

function findBrowser() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'});
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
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

// The terminal's rows as text, trailing blanks left out.
async function screenOf(page) {
  return page.evaluate(() => [...document.querySelectorAll('.xterm-rows > div')]
    .map((row) => row.textContent.replace(/\u00a0/g, ' ').trimEnd())
    .join('\n')
    .trimEnd());
}

async function waitFor(what, condition, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error('gave up waiting for ' + what);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Types each answer when the screen's last line ends with its prompt, as a
// user who reads before typing: a key typed early would end a pause instead.
async function answer(page, steps) {
  for (const [prompt, text] of steps) {
    await waitFor('the prompt "' + prompt + '"', async () => (await screenOf(page)).split('\n').pop().endsWith(prompt));
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
}

const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
  return condition;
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
    program: 'cogged', label: 'Cognata', files: [join(samples, 'cognata', 'mueller.crd')],
    steps: [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'c:\\MUELLER.CRD'], ['B:SMITH.GED', 'cognata.ged']],
  },
  {
    program: 'arbged', label: 'Arbolix', files: ['PERSFILE', 'MARRFILE', 'MINDEX', 'PCINDEX'].map((name) => join(samples, 'arbolix', name)),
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
  process.exit(77);
}
const profile = mkdtempSync(join(scratch, 'profile-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: browserPath, headless: true, args, ignoreDefaultArgs: ['--headless=new']});
const timings = {};

// Opens the page in a fresh tab; the requests made after its load are
// collected in `requests`, downloads go to `downloads`.
async function openPage(downloads) {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 760});
  const requests = [];
  let loaded = false;
  page.on('request', (request) => {
    // A download of a file the page made itself (blob:) reaches no network.
    if (loaded && !request.url().startsWith('blob:')) requests.push(request.url());
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  const opened = Date.now();
  await page.goto(pathToFileURL(pagePath).href, {waitUntil: 'load'});
  loaded = true;
  return {page, requests, opened};
}

async function giveFiles(page, files) {
  const input = await page.$('#pick-files');
  await input.uploadFile(...files);
  const names = files.map((file) => basename(file)).sort().join(', ');
  await waitFor('the files line', () => page.$eval('#held', (held) => held.textContent).then((text) => text === names));
}

async function chooseProgram(page, program) {
  if (program === 'stxged') return;  // the page starts with it
  await page.click('input[name=program][value=' + program + ']');
}

try {
  for (const c of cases) {
    const expected = nativeRun(c.program, c.files, c.steps.map(([, text]) => text + '\n').join(''));
    check(expected.exitCode === 0 && expected.files.size === 2, c.label + ': the native run did not finish');
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests, opened} = await openPage(downloads);
    await waitFor('the first screen', () => page.evaluate(() => window.gedconvTimings.firstScreen !== null));
    if (c.program === 'stxged') {
      timings.firstBannerMs = Math.round(await page.evaluate(() => window.gedconvTimings.firstScreen));
      timings.openToBannerMs = Date.now() - opened;
    }
    await giveFiles(page, c.files);
    await chooseProgram(page, c.program);
    await page.click('#terminal');
    await answer(page, c.steps);
    const state = await waitFor('the end of the run', () => page.evaluate(() =>
      ['finished', 'failed', 'ended'].includes(document.body.dataset.run) && document.body.dataset.run), 60);
    check(state === 'finished', c.label + ': the run ended ' + state);
    check((await screenOf(page)).includes('FINISHED'), c.label + ': no FINISHED on the screen');
    const links = await page.$$eval('#result a', (anchors) => anchors.map((a) => ({name: a.download, text: a.textContent})));
    check(links.map((link) => link.name).sort().join(' ') === [...expected.files.keys()].sort().join(' '),
          c.label + ': offered ' + links.map((link) => link.name).join(', ') + ', expected ' + [...expected.files.keys()].join(', '));
    if (c.screenshot) await page.screenshot({path: join(outFolder, 'finished-run.png')});
    for (const link of links) {
      await page.click('#result a[download="' + link.name + '"]');
      const file = join(downloads, link.name);
      await waitFor('the download of ' + link.name, () => existsSync(file) && !existsSync(file + '.crdownload'));
      const bytes = readFileSync(file);
      check(expected.files.has(link.name) && Buffer.compare(bytes, expected.files.get(link.name)) === 0,
            c.label + ': ' + link.name + ' differs from the native file');
    }
    const modern = links.find((link) => link.name.endsWith('-utf8.ged'));
    check(modern && /15 individuals, 5 families/.test(modern.text), c.label + ': counts not shown: ' + (modern && modern.text));
    check(requests.length === 0, c.label + ': network requests after load: ' + requests.join(', '));
    await page.close();
  }

  // The damaged file: the program's own report on the screen, no download.
  {
    const steps = [[CONTINUE, 'Y'], ['B:SMITH.CRD', 'BROKEN.CRD'], ['push enter', '']];
    const expected = nativeRun('stxged', [join(damaged, 'BROKEN.CRD')], 'Y\nBROKEN.CRD\n\n');
    const report = expected.screen.trimEnd().split('\n').pop();
    check(expected.exitCode === 1 && report.length > 0, 'damaged: the native run did not fail');
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const {page, requests} = await openPage(downloads);
    await giveFiles(page, [join(damaged, 'BROKEN.CRD')]);
    await page.click('#terminal');
    await answer(page, steps);
    await waitFor('the report "' + report + '"', async () => (await screenOf(page)).includes(report));
    // A key ends the wait that follows the report.
    await page.keyboard.press('Space');
    const state = await waitFor('the end of the run', () => page.evaluate(() => document.body.dataset.run !== 'running' && document.body.dataset.run));
    check(state === 'failed', 'damaged: the run ended ' + state);
    check((await page.$$('#result a')).length === 0, 'damaged: a download is offered');
    check(requests.length === 0, 'damaged: network requests after load: ' + requests.join(', '));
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
console.log('browser test passed: ' + cases.length + ' conversions, one damaged file');
