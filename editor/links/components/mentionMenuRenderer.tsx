import type { MentionRenderer } from '../MentionSuggestion';
import type { SuggestionItem } from '../suggestionItems';
import { suggestionLayer } from '../../suggestions/components/suggestionLayer';
import { MentionMenu } from './MentionMenu';

/** Draws the mention menu in a floating layer under the typed "@" or "[[". */
export const mentionMenuRenderer: MentionRenderer = suggestionLayer<SuggestionItem>({
  layerClass: 'slash-layer',
  rows: (props) => props.items,
  draw: ({ props, active, onHover, onChoose }) => (
    <MentionMenu items={props.items} active={active} onHover={onHover} onChoose={onChoose} />
  ),
});
