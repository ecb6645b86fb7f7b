// Checks .glb files with the glTF validator: prints each file's errors and warnings and exits
// non-zero when any file has an error. The validator comes from npm, outside the repository:
//   npm install --prefix /tmp/gltf-validator gltf-validator
//   NODE_PATH=/tmp/gltf-validator/node_modules node tools/models/validate.js content/Models/*.glb
const fs = require('fs');
const validator = require('gltf-validator');

async function check(file) {
  const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: file, maxIssues: 50});
  const { numErrors, numWarnings, messages } = report.issues;
  for (const m of messages)
    if (m.severity <= 1) console.log(`  ${m.severity === 0 ? 'error' : 'warning'} ${m.code} ${m.pointer || ''}: ${m.message}`);
  console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings`);
  return numErrors;
}

(async () => {
  let errors = 0;
  for (const file of process.argv.slice(2)) errors += await check(file);
  process.exit(errors > 0 ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(2); });
