// Times a conversion in the page, from the Enter after the card file's
// name to the end of the run, the screen shown in the page's terminal all
// along; and, given the native program, the same conversion by it with its
// screen thrown away.
// Usage: node browser_bench.mjs PAGE CARD_FILE stxged|cogged [NATIVE_PROGRAM]
// (make the largest card files with: card_bench --generate stirpex|cognata FILE)
import {spawnSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join, resolve} from 'node:path';

import {answer, findBrowser, giveFiles, launchBrowser, openPage, runState, waitFor}
  from './testing/browser.mjs';

const [pagePath, cardFile] = process.argv.slice(2, 4).map((arg) => resolve(arg));
const program = process.argv[4];
const nativeProgram = process.argv[5] && resolve(process.argv[5]);
if (!['stxged', 'cogged'].includes(program)) {
  console.error('usage: node browser_bench.mjs PAGE CARD_FILE stxged|cogged');
  process.exit(2);
}
const browserPath = findBrowser();
if (!browserPath) {
  console.error('no Chromium (set CHROMIUM or install chromium)');
  process.exit(77);
}

const rest = program === 'stxged' ? ['', '', 'BIG.GED'] : ['BIG.GED'];
const scratch = mkdtempSync(join(tmpdir(), 'gedconv-bench-'));
const browser = await launchBrowser(browserPath, scratch);
try {
  const {page} = await openPage(browser, pagePath, scratch);
  const name = basename(cardFile);
  await giveFiles(page, [cardFile], [name]);
  if (program === 'cogged') await page.click('input[name=program][value=cogged]');
  await page.click('#terminal');
  await answer(page, [['Y or N', 'Y']]);
  await waitFor('the card file question', () => page.evaluate(() =>
    document.querySelector('.xterm-rows').textContent.includes('B:SMITH.CRD')));
  // The rest is typed ahead, each line read in its turn; the last key ends
  // the pause after FINISHED.
  await page.keyboard.type(name);
  const start = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  await page.keyboard.type(rest.join('\r') + '\r ');
  await waitFor('the end of the run', async () => (await runState(page)) !== 'running', 600);
  const state = await runState(page);
  const end = await page.evaluate(() => window.gedconvTimings.runEnd);
  const seconds = (end - start) / 1000;
  console.log('page:   ' + program + ' ' + name + ' ' + state + ' in ' + seconds.toFixed(2) + ' s');
  if (nativeProgram) {
    const folder = mkdtempSync(join(scratch, 'native-'));
    copyFileSync(cardFile, join(folder, name));
    const answers = ['Y', name, ...rest].join('\n') + '\n';
    const began = process.hrtime.bigint();
    const run = spawnSync(nativeProgram, [], {cwd: folder, input: answers, stdio: ['pipe', 'ignore', 'inherit']});
    const native = Number(process.hrtime.bigint() - began) / 1e9;
    console.log('native: exit ' + run.status + ' in ' + native.toFixed(2) + ' s; the page takes ' +
                (seconds / native).toFixed(1) + ' times as long');
  }
} finally {
  await browser.close();
  rmSync(scratch, {recursive: true, force: true});
}
