export { GalleryView } from './components/GalleryView';
