// Driving the page in headless Chromium, for the browser test and the
// browser benchmark: the browser, a fresh tab on the page with its network
// requests after load recorded, the terminal's text, typing answers.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

// $CHROMIUM, else the first of chromium, chromium-browser and google-chrome
// on the PATH; null when there is none.
export function findBrowser() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'});
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// Headless Chromium with a new empty profile in `scratch`, kept from every
// background request of its own.
export async function launchBrowser(executablePath, scratch) {
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + profile];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, args});
}

// The page in a fresh tab, downloads going to `downloads`. The URLs of the
// requests made after the page's load go to `requests`; errors of the
// page's script to `errors`.
export async function openPage(browser, pagePath, downloads) {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 760});
  const requests = [];
  const errors = [];
  let loaded = false;
  page.on('request', (request) => {
    // A download of a file the page made itself (blob:) reaches no network.
    if (loaded && !request.url().startsWith('blob:')) requests.push(request.url());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.goto(pathToFileURL(pagePath).href, {waitUntil: 'load'});
  loaded = true;
  return {page, requests, errors};
}

// The terminal's rows as text, trailing blanks left out.
export async function screenOf(page) {
  return page.evaluate(() => [...document.querySelectorAll('.xterm-rows > div')]
    .map((row) => row.textContent.replace(/\u00a0/g, ' ').trimEnd())
    .join('\n')
    .trimEnd());
}

// Polls `condition` until it gives a true value, which it returns; throws
// after `seconds`.
export async function waitFor(what, condition, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error('gave up waiting for ' + what);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Types each answer, then Enter, once the terminal's last line ends with
// its prompt, as a user who reads before typing: a key typed early would
// end a pause instead. Each step is [prompt, keys], keys a text or a list
// of texts and keys to press ({press: 'Backspace'}).
export async function answer(page, steps) {
  for (const [prompt, keys] of steps) {
    await waitFor('the prompt "' + prompt + '"',
                  async () => (await screenOf(page)).split('\n').pop().endsWith(prompt));
    for (const key of Array.isArray(keys) ? keys : [keys]) {
      if (typeof key === 'string') {
        await page.keyboard.type(key);
      } else {
        await page.keyboard.press(key.press);
      }
    }
    await page.keyboard.press('Enter');
  }
}

// Gives the page `files` as a user would, `how`: 'files' (the file picker),
// 'folder' (the folder picker, `files` one folder) or 'drop' (dropped on
// the page); waits until its files line names every one of `names`.
export async function giveFiles(page, files, names, how = 'files') {
  if (how === 'drop') {
    const dropped = files.map((file) => ({name: basename(file), bytes: readFileSync(file).toString('base64')}));
    await page.evaluate((dropped) => {
      const transfer = new DataTransfer();
      for (const {name, bytes} of dropped) {
        transfer.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name));
      }
      document.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, dropped);
  } else {
    const input = await page.$(how === 'folder' ? '#pick-folder' : '#pick-files');
    await input.uploadFile(...files);
  }
  await waitFor('the files line', () => page.$eval('#held', (held) => held.textContent)
    .then((text) => names.every((name) => text.split(', ').includes(name))));
}

// The state of the page's run: running, finished, failed or ended (no file).
export async function runState(page) {
  return page.evaluate(() => document.body.dataset.run);
}
