export { memoryPersistence } from './memoryPersistence';
export { seededRandom, type SeededRandom } from './seededRandom';
export { testServices, memorySettingsStorage, type ShownNotification } from './services';
export { databaseServices, renderScreen, named, hasNamed, field, click, fill, press, leave } from './databaseScreens';
export { drawLayout, clickButton, dragData, dragOnto, type DrawnLayout } from './databaseLayouts';
