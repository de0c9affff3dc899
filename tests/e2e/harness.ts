import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { inject } from 'vitest';
import { CHROMIUM_ARGS, findChromium } from './chromium';

/** A page of the app in a fresh browser profile, with what went wrong on it collected. */
export interface AppPage {
  page: Page;
  context: BrowserContext;
  /** Console errors and uncaught exceptions seen so far. */
  errors: string[];
  /** Content-security-policy violations seen so far. */
  violations: string[];
}

let browser: Browser | undefined;

/** The shared browser of this test file; closed by `closeBrowser`. */
export async function getBrowser(): Promise<Browser> {
  browser ??= await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
  return browser;
}

/** Closes the shared browser (call from afterAll). */
export async function closeBrowser(): Promise<void> {
  await browser?.close();
  browser = undefined;
}

/** The address the real binary serves the app on. */
export function baseUrl(): string {
  return inject('baseUrl');
}

/**
 * Opens the app at a route (for example "#/home") in a new, empty profile and waits until it is ready;
 * with `clock`, the page's clock starts at that moment and tests move it with `page.clock`; an `initScript`
 * runs in every page before the app does.
 */
export async function openApp(route = '', options: { clock?: Date; initScript?: string } = {}): Promise<AppPage> {
  const context = await (await getBrowser()).newContext({ viewport: { width: 1280, height: 820 } });
  const page = await context.newPage();
  if (options.clock) await page.clock.install({ time: options.clock });
  if (options.initScript) await page.addInitScript(options.initScript);
  const errors: string[] = [];
  const violations: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.exposeFunction('__reportViolation', (text: string) => violations.push(text));
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      const report = (window as unknown as { __reportViolation(text: string): void }).__reportViolation;
      report(`${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(baseUrl() + route);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 15_000 });
  return { page, context, errors, violations };
}
