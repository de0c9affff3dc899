import { describe, expect, it } from 'vitest';
import { freshDbName } from '../core/storage/testing';
import { FILE_LIMIT, FileStore, type ObjectUrls } from './FileStore';
import { contentTypeFor } from './contentType';

function countingUrls() {
  let made = 0;
  const live = new Set<string>();
  const urls: ObjectUrls = {
    create: () => {
      made += 1;
      const url = `blob:test/${made}`;
      live.add(url);
      return url;
    },
    revoke: (url) => live.delete(url),
  };
  return { urls, live, made: () => made };
}

function sized(size: number, name = 'big.bin'): File {
  const file = new File([], name);
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

describe('FileStore', () => {
  it('keeps uploads across instances, under "local:" addresses', async () => {
    const name = freshDbName();
    const stored = await new FileStore(name).uploadFile(new File(['hello'], 'note.txt', { type: 'text/plain' }));
    expect(stored).toMatchObject({ name: 'note.txt', size: 5 });
    expect(stored.src).toMatch(/^local:[A-Za-z0-9_-]{16}$/);

    const later = new FileStore(name);
    const record = await later.storedFile(stored.src);
    expect(record).toMatchObject({ name: 'note.txt', type: 'text/plain', size: 5 });
    expect(await record!.blob.text()).toBe('hello');
    expect((await later.listFiles()).map((file) => [file.id, file.name])).toEqual([[stored.src.slice(6), 'note.txt']]);
    expect(await later.storedFile('https://example.com/a.png')).toBeNull();
  });

  it('takes a file of exactly 200 MB and refuses one byte more', async () => {
    const files = new FileStore(freshDbName());
    await expect(files.uploadFile(sized(FILE_LIMIT + 1))).rejects.toThrow('Files must be 200 MB or smaller');
    await expect(files.uploadFile(sized(FILE_LIMIT))).resolves.toMatchObject({ size: FILE_LIMIT });
  });

  it('types stored bytes by the given type, else by the extension', async () => {
    const files = new FileStore(freshDbName());
    const typed = await files.storeBytes(new Uint8Array([1, 2]), 'photo.PNG');
    const given = await files.storeBytes(new Uint8Array([1]), 'photo.png', 'image/webp');
    expect((await files.storedFile(typed.src))?.type).toBe('image/png');
    expect((await files.storedFile(given.src))?.type).toBe('image/webp');
  });

  it.each([
    ['a.JPEG', 'image/jpeg'],
    ['clip.mov', 'video/quicktime'],
    ['song.m4a', 'audio/mp4'],
    ['archive.tar.zip', 'application/zip'],
    ['README', 'application/octet-stream'],
    ['odd.exe', 'application/octet-stream'],
    ['toString', 'application/octet-stream'],
  ])('types %s as %s', (name, type) => {
    expect(contentTypeFor(name)).toBe(type);
  });

  it('makes one address per file while held and revokes it when the last view lets go', async () => {
    const counting = countingUrls();
    const files = new FileStore(freshDbName(), counting.urls);
    const { src } = await files.uploadFile(new File(['x'], 'x.png', { type: 'image/png' }));
    const first = files.hold(src);
    const second = files.hold(src);
    const url = await first.url;
    expect(await second.url).toBe(url);
    first.release();
    first.release();
    expect(counting.live.has(url)).toBe(true);
    second.release();
    await Promise.resolve();
    expect(counting.live.size).toBe(0);
    expect(await files.hold(src).url).not.toBe(url);
    expect(counting.made()).toBe(2);
  });

  it('keeps an address asked for without a hold for the run, sharing it with holders, and passes other addresses through', async () => {
    const counting = countingUrls();
    const files = new FileStore(freshDbName(), counting.urls);
    const { src } = await files.uploadFile(new File(['x'], 'x.png'));
    const url = await files.resolveFile(src);
    const hold = files.hold(src);
    expect(await hold.url).toBe(url);
    hold.release();
    await Promise.resolve();
    expect(counting.live.has(url)).toBe(true);
    expect(await files.resolveFile(src)).toBe(url);
    expect(await files.resolveFile('https://example.com/a.png')).toBe('https://example.com/a.png');
    expect(counting.made()).toBe(1);
  });

  it('fails with a clear message for a missing file, and finds it once it is put back', async () => {
    const files = new FileStore(freshDbName());
    await expect(files.resolveFile('local:missingmissing00')).rejects.toThrow('File not found on this device');
    await files.putFile('missingmissing00', { blob: new Blob(['b']), name: 'b.txt', type: 'text/plain', size: 1 });
    await expect(files.hold('local:missingmissing00').url).resolves.toMatch(/^blob:/);
  });
});
