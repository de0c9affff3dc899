import type { PageRecord } from '../../workspace';
import { usePageActions } from '../../app/components/AppContext';
import { useRoute } from '../../routes/components/useRoute';
import { copyLink, duplicatePage, toggleFavorite, trashPage } from '../../app';
import { Menu, MenuItem, MenuSeparator } from '../../ui';

/** The "Page actions" menu of a sidebar row. */
export function PageRowMenu({ page, onClose, onRename }: { page: PageRecord; onClose: () => void; onRename: () => void }) {
  const actions = usePageActions();
  const route = useRoute();
  const act = (action: () => void) => () => {
    onClose();
    action();
  };
  return (
    <Menu label="Page actions" onClose={onClose}>
      <MenuItem onClick={act(() => toggleFavorite(actions, page.id))}>
        {page.favorite ? 'Remove from Favorites' : 'Add to Favorites'}
      </MenuItem>
      <MenuItem onClick={act(() => void copyLink(actions, page.id))}>Copy link</MenuItem>
      <MenuItem disabled={page.locked} onClick={act(onRename)}>
        Rename
      </MenuItem>
      <MenuItem onClick={act(() => void duplicatePage(actions, page.id))}>Duplicate</MenuItem>
      <MenuItem onClick={act(() => actions.dialogs.open({ kind: 'move', pageIds: [page.id] }))}>Move to</MenuItem>
      <MenuSeparator />
      <MenuItem danger onClick={act(() => trashPage(actions, page.id, route))}>
        Move to Trash
      </MenuItem>
    </Menu>
  );
}
