// Fails when folders import each other in a circle. A top-level folder is one unit, except
// core/ and databases/, whose sub-folders are units of their own; a folder's components/ belongs
// to it. Tests are left out, since they may reach across to build their fixtures.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import ts from 'typescript';

const ROOT = resolve(dirname(new URL(import.meta.url).pathname), '..');
const SKIP = new Set(['node_modules', 'dist', 'build', 'shell', 'test-results', '.git']);
const SOURCE = /\.(ts|tsx)$/;
const TEST = /\.(test|e2e|bench)\.tsx?$|\.d\.ts$/;

function sources(dir) {
  const found = [];
  for (const name of readdirSync(dir)) {
    if (SKIP.has(name) || name.startsWith('.')) continue;
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...sources(path));
    else if (SOURCE.test(name) && !TEST.test(name)) found.push(path);
  }
  return found;
}

const SPLIT = new Set(['core', 'databases']);

/** The unit a file belongs to. */
function folderOf(file) {
  const parts = (relative(ROOT, dirname(file)) || '.').split('/').filter((part) => part !== 'components');
  return parts.slice(0, SPLIT.has(parts[0]) ? 2 : 1).join('/');
}

const options = { moduleResolution: ts.ModuleResolutionKind.Bundler, module: ts.ModuleKind.ESNext, allowJs: true, jsx: ts.JsxEmit.ReactJSX };
const edges = new Map();
const example = new Map();
for (const file of sources(ROOT)) {
  const from = folderOf(file);
  for (const { fileName } of ts.preProcessFile(readFileSync(file, 'utf8'), true, true).importedFiles) {
    if (!fileName.startsWith('.')) continue;
    const target = ts.resolveModuleName(fileName, file, options, ts.sys).resolvedModule?.resolvedFileName;
    if (!target || target.includes('node_modules')) continue;
    const to = folderOf(target);
    if (to === from) continue;
    if (!edges.has(from)) edges.set(from, new Set());
    edges.get(from).add(to);
    example.set(`${from} -> ${to}`, relative(ROOT, file));
  }
}

// Tarjan's strongly connected components: any with more than one folder is a cycle.
let index = 0;
const stack = [];
const state = new Map();
const cycles = [];
function visit(node) {
  const entry = { index, low: index, onStack: true };
  index += 1;
  state.set(node, entry);
  stack.push(node);
  for (const next of edges.get(node) ?? []) {
    const seen = state.get(next);
    if (!seen) {
      visit(next);
      entry.low = Math.min(entry.low, state.get(next).low);
    } else if (seen.onStack) entry.low = Math.min(entry.low, seen.index);
  }
  if (entry.low !== entry.index) return;
  const component = [];
  for (let member; member !== node; ) {
    member = stack.pop();
    state.get(member).onStack = false;
    component.push(member);
  }
  if (component.length > 1) cycles.push(component.sort());
}
for (const node of edges.keys()) if (!state.has(node)) visit(node);

if (cycles.length === 0) process.exit(0);
for (const cycle of cycles) {
  const members = new Set(cycle);
  console.error(`import cycle between ${cycle.join(', ')}:`);
  for (const from of cycle) {
    for (const to of edges.get(from) ?? []) if (members.has(to)) console.error(`  ${from} -> ${to} (${example.get(`${from} -> ${to}`)})`);
  }
}
process.exit(1);
