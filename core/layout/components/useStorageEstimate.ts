import { useCallback, useEffect, useState } from 'react';

/** The platform's storage estimate and whether the data is protected from automatic clean-up. */
export interface StorageState {
  readonly used: number | null;
  readonly persisted: boolean | null;
  readonly canPersist: boolean;
}

/** Reads the storage estimate now and whenever `refresh` is called. */
export function useStorageEstimate(): [StorageState, () => void] {
  const [state, setState] = useState<StorageState>({ used: null, persisted: null, canPersist: false });
  const refresh = useCallback(() => {
    const storage = typeof navigator === 'undefined' ? undefined : navigator.storage;
    if (!storage) return;
    void Promise.all([storage.estimate?.().catch(() => null), storage.persisted?.().catch(() => null)]).then(([estimate, persisted]) =>
      setState({ used: estimate?.usage ?? null, persisted: persisted ?? null, canPersist: typeof storage.persist === 'function' }),
    );
  }, []);
  useEffect(refresh, [refresh]);
  return [state, refresh];
}
