// Loaded on first use, so pages without math never pay for the renderer or its styles.
import katex from 'katex';
import 'katex/dist/katex.min.css';

export default katex;
