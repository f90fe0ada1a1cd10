// Builds the one self-contained page: page.html with the terminal's style
// and script, the module's script and WebAssembly, and the page's script
// put in its place-holders, with the suite's version.
// Usage: node build_page.mjs MODULE.js MODULE.wasm OUT.html VERSION
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [moduleJs, moduleWasm, out, version] = process.argv.slice(2);
if (!version) {
  console.error('usage: node build_page.mjs MODULE.js MODULE.wasm OUT.html VERSION');
  process.exit(2);
}

const read = (path) => readFileSync(path, 'utf8');
const xterm = join(here, 'node_modules', '@xterm', 'xterm');

// A script can sit inside <script> only when nothing in it ends or opens
// one there.
function inlineScript(name, text) {
  if (/<\/script|<!--|<script/i.test(text)) throw new Error(name + ' cannot be inlined as it is');
  return text;
}

// Text that goes into an HTML comment must not end it.
function inlineComment(name, text) {
  if (/--/.test(text)) throw new Error(name + ' cannot be put in a comment as it is');
  return text;
}

const parts = {
  'version': version,
  'xterm-license': inlineComment('the license of xterm.js', read(join(xterm, 'LICENSE'))),
  'xterm-css': read(join(xterm, 'css', 'xterm.css')),
  'xterm-js': inlineScript('xterm.js', read(join(xterm, 'lib', 'xterm.js')).replace(/\n\/\/# sourceMappingURL=.*\s*$/, '\n')),
  'module-js': inlineScript(moduleJs, read(moduleJs)),
  'module-wasm': readFileSync(moduleWasm).toString('base64'),
  'page-js': inlineScript('page.js', read(join(here, 'page.js'))),
};

let page = read(join(here, 'page.html'));
for (const [name, text] of Object.entries(parts)) {
  const placeHolder = '/*@' + name + '@*/';
  if (!page.includes(placeHolder)) throw new Error('page.html lacks ' + placeHolder);
  page = page.split(placeHolder).join(text);
}
writeFileSync(out, page);
