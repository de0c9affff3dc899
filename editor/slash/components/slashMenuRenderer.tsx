import type { SlashItem } from '../catalogue';
import type { SlashRenderer } from '../SlashCommand';
import { slashRows, slashSections } from '../slashSections';
import { suggestionLayer } from '../../suggestions/components/suggestionLayer';
import { SlashMenu } from './SlashMenu';

/** Draws the slash menu in a floating layer under the typed "/", driven by the suggestion engine. */
export const slashMenuRenderer: SlashRenderer = suggestionLayer<SlashItem>({
  layerClass: 'slash-layer',
  rows: (props) => slashRows(slashSections(props.items, props.query)),
  draw: ({ props, active, onHover, onChoose }) => (
    <SlashMenu sections={slashSections(props.items, props.query)} active={active} onHover={onHover} onChoose={onChoose} />
  ),
});
