export { LOCAL_ONLY, currentWorkspace, refreshAccount } from './account';
export { duplicatePublished } from './sharing';
