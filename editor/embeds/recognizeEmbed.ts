/** What a link can be embedded as: the service, the player's address and the block's default height. */
export interface EmbedRecognition {
  readonly provider: string;
  readonly src: string;
  readonly height: number;
}

const VIDEO_ID = /^[A-Za-z0-9_-]{6,}$/;

function segments(url: URL): string[] {
  return url.pathname.split('/').filter(Boolean);
}

function youtube(url: URL, host: string): EmbedRecognition | null {
  const parts = segments(url);
  let id: string | null | undefined;
  if (host === 'youtu.be') id = parts[0];
  else if (url.pathname === '/watch') id = url.searchParams.get('v');
  else if (parts[0] === 'embed' || parts[0] === 'shorts' || parts[0] === 'live') id = parts[1];
  if (!id || !VIDEO_ID.test(id)) return null;
  const start = /^\d+/.exec(url.searchParams.get('t') ?? '')?.[0];
  return { provider: 'YouTube', src: `https://www.youtube-nocookie.com/embed/${id}${start ? `?start=${Number(start)}` : ''}`, height: 400 };
}

function googleMapsPlace(url: URL): string | null {
  const query = url.searchParams.get('q');
  if (query) return query;
  const parts = url.pathname.split('/').filter(Boolean);
  if (parts[0] === 'maps' && parts[1] === 'place' && parts[2]) {
    const place = parts[2].replace(/\+/g, ' ');
    try {
      return decodeURIComponent(place);
    } catch {
      // A malformed escape ("Caf%E9") is still the place's name as written.
      return place;
    }
  }
  const at = /@([+-]?\d+\.\d+),([+-]?\d+\.\d+)/.exec(url.pathname);
  return at ? `${at[1]},${at[2]}` : null;
}

/** The link itself as its player, always over https: the frames only load https pages. */
function secure(url: URL): string {
  const copy = new URL(url.href);
  copy.protocol = 'https:';
  return copy.href;
}

/** The first label of a host name with its first letter in upper case. */
function labelName(host: string): string {
  const label = host.split('.')[0] ?? host;
  return label.charAt(0).toUpperCase() + label.slice(1);
}

/**
 * Whether a link can be embedded, and as what: the text must be an absolute http(s)
 * address of one of the known services in one of their embeddable forms.
 */
export function recognizeEmbed(text: string): EmbedRecognition | null {
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    return null;
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return null;
  const host = url.hostname.replace(/^www\./, '').replace(/^m\./, '');
  const path = url.pathname;
  if (host === 'youtube.com' || host === 'youtu.be' || host === 'youtube-nocookie.com') return youtube(url, host);
  if (host === 'vimeo.com') {
    const id = /^\/(\d+)/.exec(path)?.[1];
    return id ? { provider: 'Vimeo', src: `https://player.vimeo.com/video/${id}`, height: 400 } : null;
  }
  if (host === 'loom.com') {
    const id = /^\/(?:share|embed)\/([A-Za-z0-9_]+)/.exec(path)?.[1];
    return id ? { provider: 'Loom', src: `https://www.loom.com/embed/${id}`, height: 400 } : null;
  }
  if (host === 'figma.com') {
    if (!/^\/(?:file|design|proto|board)\//.test(path)) return null;
    return { provider: 'Figma', src: `https://www.figma.com/embed?embed_host=workspace&url=${encodeURIComponent(url.href)}`, height: 450 };
  }
  if ((host === 'google.com' || host.endsWith('.google.com')) && path.startsWith('/maps')) {
    const place = googleMapsPlace(url);
    return place ? { provider: 'Google Maps', src: `https://maps.google.com/maps?q=${encodeURIComponent(place)}&output=embed`, height: 400 } : null;
  }
  if (host === 'open.spotify.com') {
    const found = /^\/(track|album|playlist|episode|show|artist)\/([A-Za-z0-9_]+)/.exec(path);
    if (!found) return null;
    return { provider: 'Spotify', src: `https://open.spotify.com/embed/${found[1]}/${found[2]}`, height: found[1] === 'track' ? 152 : 352 };
  }
  if (host === 'codepen.io') {
    const found = /^\/([A-Za-z0-9_-]+)\/(?:pen|full|details)\/([^/?#]+)/.exec(path);
    return found ? { provider: 'CodePen', src: `https://codepen.io/${found[1]}/embed/${found[2]}?default-tab=result`, height: 400 } : null;
  }
  if (host === 'docs.google.com') {
    return /^\/(?:document|spreadsheets|presentation|forms)\//.test(path) ? { provider: 'Google Drive', src: secure(url), height: 500 } : null;
  }
  if (host === 'gist.github.com') return null;
  if (['excalidraw.com', 'miro.com', 'airtable.com', 'typeform.com'].includes(host) || host.endsWith('.typeform.com')) {
    return { provider: labelName(host), src: secure(url), height: 500 };
  }
  return null;
}
