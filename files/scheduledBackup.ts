import type { AppController } from '../core/app/AppController';

/** Saves a backup when one is due; true when one was saved. Backups are not built yet. */
export async function scheduledBackup(_app: AppController, _now: number): Promise<boolean> {
  return false;
}
