export { memoryPersistence } from './memoryPersistence';
export { seededRandom, type SeededRandom } from './seededRandom';
