// Differential run of the in-process regex engine against node's ECMAScript engine.
//
//   node bench/regex/regex_diff.mjs [--cases N] [--seed S] [--driver PATH] [--show K] [--dump FILE]
//
// Random small patterns (groups, alternation, classes, escapes, anchors, lookaheads, back
// references, every quantifier form, quantified lookaheads included) and short subjects run on both
// engines under random case, multi-line and global switches; every case whose matches or group
// spans differ is counted and classified. Our dot refuses only a line feed, so the patterns node
// sees spell the dot as [^\n]. Ignoring case folds only the ASCII letters here, so no letter beyond
// ASCII appears in both cases. Runs whose work exceeds the driver's budget are counted apart.
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const k = args.indexOf(name);
  return k >= 0 ? args[k + 1] : fallback;
};
const here = dirname(fileURLToPath(import.meta.url));
const total = Number(opt('--cases', '20000'));
let seed = Number(opt('--seed', '1')) >>> 0;
const driver = opt('--driver', resolve(here, '../../build/native/bench/regex/regex_diff'));
const show = Number(opt('--show', '12'));
const dump = opt('--dump', '');

function random() {  // mulberry32: the same seed gives the same cases
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];
const chance = (p) => random() < p;
const both = (s) => ({ ours: s, js: s });

const literals = ['a', 'a', 'b', 'b', 'c', 'A', 'B', '-', ' ', '_', '1', '\\n', '\\.', '\\u00e9', '\\x41',
  '\\u0062', '\\t', '\\cJ', '\\0', '\\012', '\\8', '\\/', '}', ']', '\\u4e2d'];
const classes = ['[ab]', '[^a]', '[a-c]', '[^\\s]', '[\\d_]', '[A-b]', '[^\\nb]', '[.]', '[\\w-]', '[]', '[^]',
  '[\\b]', '[a-]', '[\\x41-\\x43]', '[\\s\\S]', '[\\0-\\t]', '[\\]]'];
const escapes = ['\\d', '\\w', '\\s', '\\D', '\\W', '\\S'];
const assertions = ['^', '$', '\\b', '\\B'];

function quantifier() {
  const n = Math.floor(random() * 3), m = n + Math.floor(random() * 3);
  const q = pick(['*', '+', '?', '?', `{${n}}`, `{${n},}`, `{${n},${m}}`, `{0,${m}}`]);
  return q + (chance(0.3) ? '?' : '');
}

function disjunction(depth, state) {
  const count = chance(0.3) ? 1 + Math.floor(random() * 3) : 1;
  const alts = [];
  for (let k = 0; k < count; ++k) alts.push(alternative(depth, state));
  return { ours: alts.map((a) => a.ours).join('|'), js: alts.map((a) => a.js).join('|') };
}

function alternative(depth, state) {
  const n = Math.floor(random() * (depth === 0 ? 4 : 3));
  let ours = '', js = '';
  for (let k = 0; k < n; ++k) {
    const t = term(depth, state);
    ours += t.ours;
    js += t.js;
  }
  return { ours, js };
}

function term(depth, state) {
  const r = random();
  let atom, quantifiable = true;
  if (r < 0.3) atom = both(pick(literals));
  else if (r < 0.38) atom = { ours: '.', js: '[^\\n]' };
  else if (r < 0.46) atom = both(pick(classes));
  else if (r < 0.52) atom = both(pick(escapes));
  else if (r < 0.58) { atom = both(pick(assertions)); quantifiable = false; }
  else if (r < 0.63 && state.groups > 0) atom = both('\\' + (1 + Math.floor(random() * state.groups)));
  else if (depth < 3) {
    const kind = pick(['(', '(', '(', '(?:', '(?=', '(?!']);
    if (kind === '(') ++state.groups;
    const inner = disjunction(depth + 1, state);
    atom = { ours: kind + inner.ours + ')', js: kind + inner.js + ')' };
  } else atom = both(pick(literals));
  if (quantifiable && chance(0.35)) {
    const q = quantifier();
    atom = { ours: atom.ours + q, js: atom.js + q };
  }
  return atom;
}

const subjectUnits = ['a', 'a', 'a', 'b', 'b', 'c', 'A', 'B', 'C', '\n', '\r', '\t', '\0', '\b', ' ', '-', '_', '1', '8',
  '/', '}', ']', '\u00e9', '\u4e2d'];
function subject() {
  const n = Math.floor(random() * 11);
  let s = '';
  for (let k = 0; k < n; ++k) s += pick(subjectUnits);
  return s;
}

const hex = (s) => (s.length ? [...Array(s.length).keys()].map((k) => s.charCodeAt(k).toString(16).padStart(4, '0')).join('') : '-');

function nodeAnswer(pattern, text, flags) {
  let re;
  try {
    re = new RegExp(pattern, 'd' + flags.replace(/-/g, ''));
  } catch {
    return 'invalid';
  }
  const words = [];
  for (let from = 0; from <= text.length;) {
    re.lastIndex = from;
    const m = re.exec(text);
    if (!m) break;
    let w = `${m.index},${m[0].length}`;
    for (let g = 1; g < m.length; ++g) w += m.indices[g] ? `,${m.indices[g][0]},${m.indices[g][1]}` : ',u';
    words.push(w);
    if (!re.global) break;
    from = m.index + (m[0].length || 1);
  }
  return ['ok', ...words].join(' ');
}

const cases = [];
for (let k = 0; k < total; ++k) {
  const state = { groups: 0 };
  const p = disjunction(0, state);
  const flags = (chance(0.3) ? 'i' : '-') + (chance(0.5) ? 'm' : '-') + (chance(0.5) ? 'g' : '-');
  cases.push({ pattern: p.ours, js: p.js, subject: subject(), flags });
}

const input = cases.map((c) => `${c.flags} ${hex(c.pattern)} ${hex(c.subject)}\n`).join('');
const run = spawnSync(driver, [], { input, maxBuffer: 1 << 28, env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
if (run.status !== 0) {
  console.error(`driver failed (${run.status}): ${run.stderr}`);
  process.exit(2);
}
const answers = run.stdout.toString().split('\n');

const kinds = {};
let mismatches = 0, budget = 0;
const samples = [];
cases.forEach((c, k) => {
  const ours = answers[k];
  if (ours === 'budget') {
    ++budget;
    console.log(`over the budget: ${JSON.stringify({ pattern: c.pattern, subject: c.subject, flags: c.flags })}`);
    return;
  }
  const theirs = nodeAnswer(c.js, c.subject, c.flags);
  if (ours === theirs) return;
  ++mismatches;
  const kind = ours === 'invalid' ? 'we refuse, node compiles'
    : theirs === 'invalid' ? 'node refuses, we compile'
    : 'different matches or groups';
  kinds[kind] = (kinds[kind] || 0) + 1;
  samples.push({ kind, pattern: c.pattern, subject: c.subject, flags: c.flags, ours, node: theirs });
});

console.log(`cases ${total}, seed ${opt('--seed', '1')}: ${mismatches} mismatches, ${budget} over the work budget`);
for (const [kind, n] of Object.entries(kinds)) console.log(`  ${kind}: ${n}`);
for (const s of samples.slice(0, show)) console.log(JSON.stringify(s));
if (dump) writeFileSync(dump, samples.map((s) => JSON.stringify(s)).join('\n') + '\n');
process.exit(mismatches ? 1 : 0);
