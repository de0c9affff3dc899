export { recognizeEmbed, type EmbedRecognition } from './recognizeEmbed';
