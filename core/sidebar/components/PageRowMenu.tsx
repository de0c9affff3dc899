import type { PageRecord } from '../../workspace';
import { useApp } from '../../app/components/AppContext';
import { useRoute } from '../../routes/components/useRoute';
import { copyLink, duplicatePage, toggleFavorite, trashPage } from '../../app';
import { openDialog } from '../../services';
import { Menu, MenuItem, MenuSeparator } from '../../ui';

/** The "Page actions" menu of a sidebar row. */
export function PageRowMenu({ page, onClose, onRename }: { page: PageRecord; onClose: () => void; onRename: () => void }) {
  const app = useApp();
  const route = useRoute();
  const act = (action: () => void) => () => {
    onClose();
    action();
  };
  return (
    <Menu label="Page actions" onClose={onClose}>
      <MenuItem onClick={act(() => toggleFavorite(app, page.id))}>
        {page.favorite ? 'Remove from Favorites' : 'Add to Favorites'}
      </MenuItem>
      <MenuItem onClick={act(() => void copyLink(page.id))}>Copy link</MenuItem>
      <MenuItem disabled={page.locked} onClick={act(onRename)}>
        Rename
      </MenuItem>
      <MenuItem onClick={act(() => void duplicatePage(app, page.id))}>Duplicate</MenuItem>
      <MenuItem onClick={act(() => openDialog({ kind: 'move', pageIds: [page.id] }))}>Move to</MenuItem>
      <MenuSeparator />
      <MenuItem danger onClick={act(() => trashPage(app, page.id, route))}>
        Move to Trash
      </MenuItem>
    </Menu>
  );
}
