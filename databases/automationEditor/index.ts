export { ActionEditor } from './components/ActionEditor';
export { AutomationsTab } from './components/AutomationsTab';
