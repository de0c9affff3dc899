import { describe, expect, it } from 'vitest';
import { recognizeEmbed } from './recognizeEmbed';

describe('recognizeEmbed', () => {
  it.each([
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ', 'YouTube', 'https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ', 400],
    ['https://youtu.be/dQw4w9WgXcQ?t=90', 'YouTube', 'https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?start=90', 400],
    ['https://m.youtube.com/shorts/abcdef1', 'YouTube', 'https://www.youtube-nocookie.com/embed/abcdef1', 400],
    ['https://vimeo.com/76979871', 'Vimeo', 'https://player.vimeo.com/video/76979871', 400],
    ['https://www.loom.com/share/abc_123', 'Loom', 'https://www.loom.com/embed/abc_123', 400],
    ['https://www.figma.com/file/K3y/Plan', 'Figma', `https://www.figma.com/embed?embed_host=workspace&url=${encodeURIComponent('https://www.figma.com/file/K3y/Plan')}`, 450],
    ['https://www.google.com/maps/place/Eiffel+Tower/@48.85,2.29,17z', 'Google Maps', 'https://maps.google.com/maps?q=Eiffel%20Tower&output=embed', 400],
    ['https://www.google.com/maps/@-33.86,151.2,14z', 'Google Maps', 'https://maps.google.com/maps?q=-33.86%2C151.2&output=embed', 400],
    ['https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC', 'Spotify', 'https://open.spotify.com/embed/track/4uLU6hMCjMI75M1A2tKUQC', 152],
    ['https://open.spotify.com/album/1DFixLWuPkv3KT3TnV35m3', 'Spotify', 'https://open.spotify.com/embed/album/1DFixLWuPkv3KT3TnV35m3', 352],
    ['https://codepen.io/jane-doe/pen/abcXYZ', 'CodePen', 'https://codepen.io/jane-doe/embed/abcXYZ?default-tab=result', 400],
    ['https://docs.google.com/document/d/1x/edit', 'Google Drive', 'https://docs.google.com/document/d/1x/edit', 500],
    ['https://acme.typeform.com/to/abc', 'Acme', 'https://acme.typeform.com/to/abc', 500],
    ['https://excalidraw.com/#room=1', 'Excalidraw', 'https://excalidraw.com/#room=1', 500],
    // A malformed escape keeps the place as written instead of losing the paste.
    ['https://www.google.com/maps/place/Caf%E9', 'Google Maps', 'https://maps.google.com/maps?q=Caf%25E9&output=embed', 400],
    // Players that are the link itself are always loaded over https, which the frames allow.
    ['http://docs.google.com/document/d/1x/edit', 'Google Drive', 'https://docs.google.com/document/d/1x/edit', 500],
    ['http://miro.com/app/board/x=/', 'Miro', 'https://miro.com/app/board/x=/', 500],
  ])('%s', (url, provider, src, height) => {
    expect(recognizeEmbed(`  ${url} `)).toEqual({ provider, src, height });
  });

  it.each([
    'https://www.youtube.com/watch?v=short',
    'https://gist.github.com/someone/123',
    'https://news.example.com/article',
    'ftp://vimeo.com/123',
    'not a link',
    'https://www.google.com/maps',
  ])('does not embed %s', (url) => {
    expect(recognizeEmbed(url)).toBeNull();
  });
});
