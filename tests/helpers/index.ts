export { memoryPersistence } from './memoryPersistence';
export { seededRandom, type SeededRandom } from './seededRandom';
export { testServices, memorySettingsStorage, type ShownNotification } from './services';
