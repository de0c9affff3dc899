// The entry holds only the reads of the workspace, so they start as soon as the page is parsed
// and run while the interface's code is fetched and compiled (the page asks for it at once).
import { earlyRead } from './earlyRead';
import '../../assets/fonts.css';
import '../../assets/base.css';
import '../../assets/shell.css';

/** The longest the interface's code waits for the database to answer before it runs anyway. */
const DATABASE_WAIT_MS = 100;

let launched = false;
function launch(): void {
  if (launched) return;
  launched = true;
  void import('./launch').then(({ launchInterface }) => launchInterface(earlyRead));
}

// Run before the database has answered, the interface's code would keep that answer waiting,
// and only then could the log's read be asked for.
if (earlyRead) {
  void earlyRead.connection.then(launch, launch);
  setTimeout(launch, DATABASE_WAIT_MS);
} else {
  launch();
}
