import { describe, expect, it } from 'vitest';
import { isEmail, normaliseLink } from './index';

describe('normaliseLink', () => {
  it.each([
    ['example.com/a', 'https://example.com/a'],
    ['example.com', 'https://example.com/'],
    ['  HTTP://Example.com ', 'http://example.com/'],
    ['mailto:ada@example.com', 'mailto:ada@example.com'],
    ['tel:+1-555-0100', 'tel:+1-555-0100'],
    ['https://example.com/a b?q=1#x', 'https://example.com/a%20b?q=1#x'],
    ['192.168.0.1:8080/x', 'https://192.168.0.1:8080/x'],
  ])('%j gives %j', (text, link) => {
    expect(normaliseLink(text)).toBe(link);
  });

  it.each([
    '', '   ', 'ftp://example.com', 'file:///etc/passwd', 'javascript:alert(1)', 'data:text/html,x',
    // A host and port without a scheme reads as the scheme "host:", which is not allowed.
    'host:8080', 'http://', 'exa mple.com', 'https://[::1',
  ])('%j gives nothing', (text) => {
    expect(normaliseLink(text)).toBeUndefined();
  });
});

describe('isEmail', () => {
  it.each([
    ['ada@example.com', true], ['a.b+c@mail.example.co', true], ['ada@example', false], ['@example.com', false],
    ['ada @example.com', false], ['ada@@example.com', false], ['ada@example.', false], ['ada@.com', false],
  ])('%j is %s', (text, expected) => {
    expect(isEmail(text)).toBe(expected);
  });
});
