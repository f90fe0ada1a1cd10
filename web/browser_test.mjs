// The page in a real browser: headless Chromium opens build-web/gedconv.html
// from disk, is given the sample files of each program (by the file
// picker, by the folder picker, dropped), gets the answers typed as keys, and must offer, after FINISHED, exactly the files the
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
    const links = await page.$$eval('#result a', (anchors) => anchors.map((a) => ({name: a.download, text: a.textContent})));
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
