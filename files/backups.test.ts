import { describe, expect, it } from 'vitest';
import { strToU8, zipSync } from 'fflate';
import * as Y from 'yjs';
import { AppController } from '../core/app';
import { LocalPersistence } from '../core/storage';
import { freshDbName } from '../core/storage/testing';
import { testServices } from '../tests/helpers';
import { DEFAULT_SETTINGS } from '../core/settings';
import { BackupStore } from './BackupStore';
import { FileStore } from './FileStore';
import { readBackup, readManifest, writeBackup } from './backupArchive';
import { backupFileName, buildBackup, restoreBackup, saveBackup, scheduledBackup, type BackupSettings } from './backups';
import { bytesOf, restoreAndReload } from './restoreFlow';

function memorySettings(patch: Partial<ReturnType<BackupSettings['get']>> = {}) {
  let current = { backupSchedule: DEFAULT_SETTINGS.backupSchedule, backupKeep: DEFAULT_SETTINGS.backupKeep, lastBackupAt: DEFAULT_SETTINGS.lastBackupAt, ...patch };
  return { get: () => current, update: (next: Partial<typeof current>) => void (current = { ...current, ...next }) };
}

async function openApp(names = { docs: freshDbName(), files: freshDbName(), backups: freshDbName() }) {
  const app = await AppController.open(testServices({ files: new FileStore(names.files) }), new LocalPersistence(names.docs), { cloud: null, backups: new BackupStore(names.backups) });
  return { app, names };
}

async function states(app: AppController): Promise<Record<string, Uint8Array>> {
  const names = await app.registry.storedDocs();
  const entries = await Promise.all(names.map(async (name) => [name, await app.registry.with(name, (doc) => Y.encodeStateAsUpdate(doc))] as const));
  return Object.fromEntries(entries);
}

describe('backups', () => {
  it('hold every document and file, and restore them byte for byte over a changed workspace', async () => {
    const { app, names } = await openApp();
    const { src } = await app.files.storeBytes(new Uint8Array([1, 2, 3]), 'dot.png');
    const before = await states(app);
    const archive = await buildBackup(app, 1_700_000_000_000);
    const manifest = readManifest(archive);
    expect(manifest).toMatchObject({ format: 'workspace-backup', version: 1, createdAt: 1_700_000_000_000, workspace: 'My workspace' });
    expect(manifest.docs).toHaveLength(3);
    expect(manifest.docs[0]).toBe('workspace');
    expect(manifest.files).toEqual([{ id: src.slice(6), name: 'dot.png', type: 'image/png', size: 3, path: `files/${src.slice(6)}` }]);

    app.createPage(null, 'Made after the backup');
    const welcome = app.store.allPages().find((page) => page.title === 'Getting started');
    app.index.setText(welcome!.id, 'words typed after the backup');
    await app.flush();
    await restoreBackup(app, archive);
    const reopened = await openApp(names);
    expect(reopened.app.store.allPages().map((page) => page.title)).not.toContain('Made after the backup');
    // The kept search texts described the replaced pages; they are read again instead.
    expect(reopened.app.index.search('typed after')).toEqual([]);
    expect(await states(reopened.app)).toEqual(before);

    // Into another device's empty store, with the file.
    const other = await openApp();
    await restoreBackup(other.app, archive);
    const moved = await openApp({ ...other.names });
    expect(await states(moved.app)).toEqual(before);
    expect(await (await moved.app.files.storedFile(src))?.blob.arrayBuffer()).toEqual(new Uint8Array([1, 2, 3]).buffer);
  });

  const update = Y.encodeStateAsUpdate(new Y.Doc());
  const manifest = (patch: Record<string, unknown> = {}) =>
    strToU8(JSON.stringify({ format: 'workspace-backup', version: 1, createdAt: 1, workspace: 'W', docs: ['workspace'], files: [], ...patch }));
  const zip = (entries: Record<string, Uint8Array>) => zipSync(entries);
  const damaged: [string, Uint8Array, string][] = [
    ['not a zip', strToU8('hello'), 'That file isn’t a workspace backup (it isn’t a valid zip).'],
    ['no manifest', zip({ 'docs/workspace.yjs': update }), 'That file isn’t a workspace backup (no manifest).'],
    ['a newer version', zip({ 'manifest.json': manifest({ version: 2 }) }), 'This backup was made by a newer version of the app.'],
    ['no documents', zip({ 'manifest.json': manifest({ docs: [] }) }), 'The backup is incomplete (missing workspace).'],
    ['no workspace listed', zip({ 'manifest.json': manifest({ docs: ['page:aaaaaaaaaaaa'] }), 'docs/page%3Aaaaaaaaaaaaa.yjs': update }), 'The backup is incomplete (missing workspace).'],
    ['a listed document missing', zip({ 'manifest.json': manifest({ docs: ['workspace', 'page:x'] }), 'docs/workspace.yjs': update }), 'The backup is incomplete (missing page:x).'],
    ['a document that is not an update', zip({ 'manifest.json': manifest(), 'docs/workspace.yjs': strToU8('garbage!') }), 'The backup is damaged (workspace can’t be read).'],
    [
      'a file of the wrong size',
      zip({ 'manifest.json': manifest({ files: [{ id: 'f1', name: 'a.png', type: 'image/png', size: 9, path: 'files/f1' }] }), 'docs/workspace.yjs': update, 'files/f1': new Uint8Array(3) }),
      'The backup is damaged (a.png has the wrong size).',
    ],
    [
      'a file path outside its folder',
      zip({ 'manifest.json': manifest({ files: [{ id: 'f1', name: 'a', type: '', size: 1, path: '../f1' }] }), 'docs/workspace.yjs': update }),
      'The backup is damaged (its list of files can’t be read).',
    ],
  ];

  it.each(damaged)('refuse %s and leave the workspace as it was', async (_name, bytes, message) => {
    const { app, names } = await openApp();
    const before = await states(app);
    await expect(restoreBackup(app, bytes)).rejects.toThrow(message);
    expect(await states((await openApp(names)).app)).toEqual(before);
  });

  it('cap what an archive may unpack to', () => {
    const archive = writeBackup('W', 1, [['workspace', update]], [[{ id: 'f1', name: 'big', type: '', size: 5000, path: 'files/f1' }, new Uint8Array(5000)]]);
    expect(() => readBackup(archive, { bytes: 4000, entries: 100 })).toThrow('This backup unpacks to more than 3.9 KB, more than the app can read.');
    expect(() => readBackup(archive, { bytes: 1e9, entries: 2 })).toThrow('This backup has more than 2 entries, more than the app can read.');
    expect(readBackup(archive).files).toHaveLength(1);
  });

  it('write the files before the documents, so a full disk leaves the documents alone', async () => {
    const { app, names } = await openApp();
    await app.files.storeBytes(new Uint8Array([7]), 'a.txt');
    const archive = await buildBackup(app);
    const full = await openApp();
    full.app.createPage(null, 'Keep me');
    await full.app.flush();
    const before = await states(full.app);
    full.app.files.putFile = async () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
    await expect(restoreBackup(full.app, archive)).rejects.toThrow('full');
    expect(await states((await openApp(full.names)).app)).toEqual(before);
    expect(names.docs).not.toBe(full.names.docs);
  });

  it('keep the newest ones, never fewer than one, and spare the one being restored', async () => {
    const { app } = await openApp();
    const settings = memorySettings({ backupKeep: 3 });
    const saved = [];
    for (let n = 0; n < 4; n += 1) saved.push(await saveBackup(app, settings, 10));
    const fifth = await saveBackup(app, settings, 3, new Set([saved[0]!.id]));
    expect((await app.backups.list()).map((backup) => backup.id)).toEqual([fifth.id, saved[3]!.id, saved[2]!.id, saved[0]!.id]);
    await saveBackup(app, settings, 0);
    expect(await app.backups.list()).toHaveLength(1);
    expect(settings.get().lastBackupAt).not.toBeNull();
  });

  it('keep the oldest backup while it is restored, after the safety backup prunes the rest', async () => {
    const { app } = await openApp();
    const settings = memorySettings({ backupKeep: 3 });
    const oldest = await saveBackup(app, settings);
    await saveBackup(app, settings);
    await saveBackup(app, settings);
    let reloads = 0;
    await restoreAndReload(app, await bytesOf(oldest.data), { settings, safety: true, restoring: oldest.id, reload: () => (reloads += 1) });
    const left = (await app.backups.list()).map((backup) => backup.id);
    expect(left).toContain(oldest.id);
    expect(left).toHaveLength(4);
    expect(reloads).toBe(1);
  });

  it('reload after a restore that failed once the store may have changed, but not for a refused archive', async () => {
    const { app } = await openApp();
    let reloads = 0;
    const options = { settings: memorySettings(), safety: false, reload: () => (reloads += 1) };
    await expect(restoreAndReload(app, strToU8('not a zip'), options)).rejects.toThrow('valid zip');
    expect(reloads).toBe(0);
    const archive = await buildBackup(app);
    app.registry.replaceAll = async () => {
      throw new Error('disk gone');
    };
    await expect(restoreAndReload(app, archive, options)).rejects.toThrow('disk gone');
    expect(reloads).toBe(1);
  });

  it.each([
    ['off', null, 0, false],
    ['daily', null, 0, true],
    ['weekly', 6, 0, false],
    ['weekly', 7, 1, true],
    ['daily', 1, 0, true],
  ] as const)('on a %s schedule, %s days after the last one, save %s', async (schedule, daysAgo, _n, saves) => {
    const { app } = await openApp();
    const now = 2_000_000_000_000;
    const settings = memorySettings({ backupSchedule: schedule, lastBackupAt: daysAgo === null ? null : now - daysAgo * 86_400_000 });
    expect(await scheduledBackup(app, now, settings)).toBe(saves);
    expect(await app.backups.list()).toHaveLength(saves ? 1 : 0);
  });

  it('name downloads with a safe workspace name and the UTC date', () => {
    expect(backupFileName('../My: space', Date.UTC(2026, 11, 20, 23, 30))).toBe('My space backup 2026-12-20.workspace.zip');
  });
});
