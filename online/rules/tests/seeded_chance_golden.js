// Prints the golden vectors of seeded_chance_test.cpp and memory_match_online_test.cpp:
//   node online/rules/tests/seeded_chance_golden.js
// Seeded chance transcribed straight from the product's definition, in JavaScript (UTF-16
// strings, Math.imul for the low 32 bits of products, >>> 0 for unsigned wrap-around).
const mul = (a, b) => Math.imul(a, b) >>> 0;
const rotl = (x, r) => ((x << r) | (x >>> (32 - r))) >>> 0;
function seedHash(s) {
  let h = (1779033703 ^ s.length) >>> 0;
  for (let i = 0; i < s.length; i++) { h = mul((h ^ s.charCodeAt(i)) >>> 0, 3432918353); h = rotl(h, 13); }
  h = mul((h ^ (h >>> 16)) >>> 0, 2246822507);
  h = mul((h ^ (h >>> 13)) >>> 0, 3266489909);
  return (h ^ (h >>> 16)) >>> 0;
}
function seededRandom(seed, k) {
  let n = (seedHash(seed) + mul(k, 2654435769)) >>> 0;
  n = (n + 2654435769) >>> 0;
  let r = mul((n ^ (n >>> 15)) >>> 0, (n | 1) >>> 0);
  r = (r ^ ((r + mul((r ^ (r >>> 7)) >>> 0, (r | 61) >>> 0)) >>> 0)) >>> 0;
  return ((r ^ (r >>> 14)) >>> 0) / 4294967296;
}
const seededIndex = (seed, k, n) => n <= 0 ? 0 : Math.floor(seededRandom(seed, k) * n) % n;
function seededShuffle(list, seed, offset) {
  const a = list.slice();
  for (let i = a.length - 1; i >= 1; i--) { const j = seededIndex(seed, offset + i, i + 1); [a[i], a[j]] = [a[j], a[i]]; }
  return a;
}
const seeds = ["", "a", "seed", "quorvy-42", "0123456789abcdef0123456789abcdef", "h\u00e9llo", "\u{1F3B2}x"];
for (const s of seeds) console.log(JSON.stringify(s), seedHash(s), [0, 1, 7, 1000, 4294967295].map(k => seededRandom(s, k).toPrecision(17)).join(" "));
for (const s of seeds) console.log("dice", JSON.stringify(s), Array.from({length: 12}, (_, k) => 1 + seededIndex(s, k, 6)).join(","));
for (const s of seeds) console.log("shuffle10", JSON.stringify(s), seededShuffle([...Array(10).keys()], s, 5).join(","));
for (const s of ["seed", "quorvy-42"]) {
  const pool = seededShuffle([...Array(32).keys()], s, 1000).slice(0, 8);
  const deck = seededShuffle(pool.flatMap(x => [x, x]), s, 0);
  console.log("deck4x4", JSON.stringify(s), deck.join(","));
}
console.log("index", seededIndex("seed", 3, 0), seededIndex("seed", 3, -2), seededIndex("seed", 3, 1), seededIndex("seed", 3, 1000000));
