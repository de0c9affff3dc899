import { afterAll, beforeAll } from 'vitest';
import { chromium, type Browser } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { startHarness, type Harness } from '../editorHarness/serve.mjs';
import { CHROMIUM_ARGS, findChromium } from './chromium';

/** The editor harness and a browser, started once for the calling test file. */
export interface EditorHarness {
  readonly harness: Harness;
  readonly browser: Browser;
}

/** Builds and serves the editor harness and launches Chromium before the file's tests, and stops both after. */
export function editorHarnessForFile(): EditorHarness {
  let harness: Harness | undefined;
  let browser: Browser | undefined;
  beforeAll(async () => {
    harness = await startHarness();
    browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
    mkdirSync('test-results', { recursive: true });
  });
  afterAll(async () => {
    await browser?.close();
    harness?.stop();
  });
  return {
    get harness() {
      if (!harness) throw new Error('The editor harness is not running yet');
      return harness;
    },
    get browser() {
      if (!browser) throw new Error('The browser is not running yet');
      return browser;
    },
  };
}
