export { TemplatesTab } from './components/TemplatesTab';
