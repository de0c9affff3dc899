export { BlockCatalogue, EMBED_PROVIDERS, type SlashItem, type SlashGroup } from './catalogue';
export { slashItems } from './slashItems';
export { SlashCommand, slashKey, type SlashOptions, type SlashRenderer } from './SlashCommand';
export { slashMenuRenderer } from './components/slashMenuRenderer';
