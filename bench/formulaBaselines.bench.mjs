// The formula benchmark bundled the way the application is, then run in plain Node (see
// bundled.mjs): the engine is spread over many modules, the hand-written baseline is one file.
// Figures only; nothing is asserted.
import { withBundled } from './bundled.mjs';

await withBundled('bench/formulaBaselines.ts', ({ measureFormulas }) => {
  console.log(`formulas over 100 000 rows, side by side (bundled):`);
  for (const line of measureFormulas()) console.log(`  ${line}`);
});
