/** The edition switch: this build works on the device only and never talks to a server. */
export const LOCAL_ONLY = true;

/** The workspace to open: always the local one in this edition. */
export function currentWorkspace(): string {
  return 'local';
}

/** Refreshes the account state from the server; there is none in this edition. */
export async function refreshAccount(): Promise<void> {}
