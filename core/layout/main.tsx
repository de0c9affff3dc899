// The entry holds only the reads of the workspace, so they start as soon as the page is parsed
// and run while the interface's code is fetched and compiled.
import { earlyRead } from './earlyRead';
import '../../assets/fonts.css';
import '../../assets/base.css';
import '../../assets/shell.css';

void import('./launch').then(({ launchInterface }) => launchInterface(earlyRead));
