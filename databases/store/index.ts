export { DatabaseStore, type DatabaseEffects, type DatabasePerson, type NewDatabase } from './DatabaseStore';
