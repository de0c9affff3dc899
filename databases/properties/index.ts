export { PropertyMenu } from './components/PropertyMenu';
export { TypePicker } from './components/TypePicker';
export { PropertyTypeIcon } from './components/PropertyTypeIcon';
export { PICKER_TYPES, TYPE_HINTS } from './typeChoices';
