import { connect } from 'node:net';
import { afterAll, describe, expect, it } from 'vitest';
import { baseUrl, closeBrowser, openApp } from './harness';

afterAll(closeBrowser);

/** The policy header of the answer to bytes sent as they are (a request no browser would send). */
function rawAnswerPolicy(request: string): Promise<string | undefined> {
  const { hostname, port } = new URL(baseUrl());
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname, () => socket.write(request));
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk.toString()));
    socket.on('end', () => resolve(/^Content-Security-Policy: (.*)\r$/im.exec(answer)?.[1]));
    socket.on('error', reject);
  });
}

describe('the served app', () => {
  it('loads with no console errors and no policy violations', async () => {
    const app = await openApp();
    await app.page.waitForTimeout(300);
    expect(app.errors).toEqual([]);
    expect(app.violations).toEqual([]);
    await app.page.screenshot({ path: 'test-results/startup.png' });
    await app.context.close();
  });

  it('sends the security policy and types with every file', async () => {
    const index = await fetch(baseUrl());
    expect(index.headers.get('content-type')).toBe('text/html; charset=utf-8');
    expect(index.headers.get('content-security-policy')).toContain("script-src 'self'");
    const html = await index.text();
    expect(html).toContain('<title>Kelpmill</title>');
    const script = /src="(\/assets\/[^"]+\.js)"/.exec(html)?.[1];
    expect(script).toBeDefined();
    const module = await fetch(baseUrl() + script!.slice(1));
    expect(module.headers.get('content-type')).toBe('text/javascript; charset=utf-8');
    expect((await fetch(baseUrl() + 'assets/missing.js')).status).toBe(404);
  });

  it('sends the policy with error answers too, and lets no other page frame the app', async () => {
    const policies = [
      (await fetch(baseUrl() + 'assets/missing.js')).headers.get('content-security-policy'),
      (await fetch(baseUrl(), { method: 'POST' })).headers.get('content-security-policy'),
      await rawAnswerPolicy('GARBAGE\r\n\r\n'),
    ];
    for (const policy of policies) expect(policy).toMatch(/script-src 'self'.*; frame-ancestors 'none'$/);
  });

  it('sends the stored brotli bytes to a browser that takes them, plain bytes to one that does not', async () => {
    const html = await (await fetch(baseUrl())).text();
    const script = baseUrl() + /src="\/(assets\/[^"]+\.js)"/.exec(html)![1]!;
    const packed = await fetch(script, { headers: { 'accept-encoding': 'br' } });
    const plain = await fetch(script, { headers: { 'accept-encoding': 'identity' } });
    expect(packed.headers.get('content-encoding')).toBe('br');
    expect(plain.headers.get('content-encoding')).toBeNull();
    expect(await packed.text()).toBe(await plain.text());
  });

  it('blocks images from plain http', async () => {
    const app = await openApp();
    await app.page.evaluate(() => {
      const image = document.createElement('img');
      image.src = 'http://127.0.0.1:9/blocked.png';
      document.body.append(image);
    });
    await expect.poll(() => app.violations).toContainEqual('img-src http://127.0.0.1:9/blocked.png');
    await app.context.close();
  });
});
