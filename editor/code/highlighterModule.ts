// Loaded on first use, so pages without code never pay for the grammars.
import { common, createLowlight } from 'lowlight';

/** The syntax highlighter of code blocks, with the common grammars; one per page so grammars register once. */
export default createLowlight(common);
