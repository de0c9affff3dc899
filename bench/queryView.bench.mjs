// The headline view query, bundled the way the application is and run in plain Node (see
// bundled.mjs). Figures only; nothing is asserted.
import { withBundled } from './bundled.mjs';

await withBundled('bench/queryViewWorkload.ts', ({ measureQuery }) => {
  console.log('the headline view query (bundled):');
  for (const line of measureQuery()) console.log(`  ${line}`);
});
