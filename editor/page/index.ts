export { PageView } from './components/PageView';
export { EmojiPicker } from './components/EmojiPicker';
export { PAGE_SLOTS, type PageSlotProps } from './slots';
export {
  parseCover,
  gradientCover,
  colorCover,
  randomGradientCover,
  imageLink,
  repositioned,
  COVER_COLORS,
  GRADIENT_COUNT,
  type Cover,
  type CoverColor,
} from './covers';
export { readRecent, rememberEmoji, withRecent, RECENT_EMOJI_KEY, RECENT_LIMIT } from './recentEmoji';
export { loadEmojiSet, searchEmoji, randomEmoji, type EmojiSet, type EmojiEntry, type EmojiCategory } from './emojiSet';
export { hasBodyDoc, isReadOnly, titlePlaceholder, pageClasses, windowTitle } from './pageState';
export { BodyHandoff, isPrintable, type BodyTarget } from './bodyHandoff';
