export { LOCAL_ONLY, currentWorkspace, refreshAccount } from './account';
