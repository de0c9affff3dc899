export { Listeners } from './Listeners';
export { DERIVED_ORIGIN, SEED_ORIGIN } from './origins';
export { useStore, type Subscribable } from './components/useStore';
