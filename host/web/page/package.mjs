// Puts the browser build together: the compiled game, the page, the manifest, the icons and a
// service worker whose cache name is the digest of everything it caches.
// usage: node package.mjs COMPILED_DIR PAGE_DIR OUT_DIR
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [compiled, page, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node package.mjs COMPILED_DIR PAGE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(out, {recursive: true});
const fromBuild = ['quillmoor.js', 'quillmoor.wasm', 'quillmoor.data', 'icon-192.png', 'icon-512.png'];
const fromPage = ['index.html', 'manifest.webmanifest'];
const digest = createHash('sha256');
for (const name of fromBuild) copyFileSync(join(compiled, name), join(out, name));
for (const name of fromPage) copyFileSync(join(page, name), join(out, name));
const files = [...fromPage, ...fromBuild].sort();
for (const name of files) digest.update(name).update(readFileSync(join(out, name)));
const id = digest.digest('hex').slice(0, 16);
const worker = readFileSync(join(page, 'sw.js.in'), 'utf8')
  .replace('@BUILD_ID@', id)
  .replace('@FILES@', JSON.stringify(['./', ...files]));
writeFileSync(join(out, 'sw.js'), worker);
console.log(`package: ${out} (build ${id})`);
