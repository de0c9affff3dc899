export { PropertyMenu, TypePicker } from './components/stubs';
