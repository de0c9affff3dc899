export { Listeners } from './Listeners';
export { useStore, type Subscribable } from './components/useStore';
