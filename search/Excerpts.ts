import { snippetWith, termsMatcher } from './snippet';

/** What a search asks an excerpt for: the page, its kept text (if any) and the terms it matched. */
export interface ExcerptRequest {
  readonly id: string;
  readonly text: string | undefined;
  readonly terms: readonly string[];
}

interface Kept {
  readonly text: string;
  readonly key: string;
  readonly snippet: string | null;
}

/**
 * Builds the excerpts of one search's hits. An excerpt depends on nothing but the text and the
 * terms, so the previous search's excerpts are reused where both are unchanged: typing a word
 * keeps most hits and their terms from one keystroke to the next.
 */
export class Excerpts {
  private last = new Map<string, Kept>();

  /** The excerpt of each request, in order; null where there is no text or no term occurs. */
  of(requests: readonly ExcerptRequest[]): (string | null)[] {
    const previous = this.last;
    const kept = new Map<string, Kept>();
    // Hits of one query share most of their term lists: build each list's matcher once.
    const matchers = new Map<string, RegExp | null>();
    const snippets = requests.map(({ id, text, terms }) => {
      if (text === undefined) return null;
      const key = terms.join('\n');
      const before = previous.get(id);
      let snippet: string | null;
      if (before !== undefined && before.key === key && before.text === text) snippet = before.snippet;
      else {
        let matcher = matchers.get(key);
        if (matcher === undefined) matchers.set(key, (matcher = termsMatcher(terms)));
        snippet = snippetWith(text, matcher);
      }
      kept.set(id, { text, key, snippet });
      return snippet;
    });
    this.last = kept;
    return snippets;
  }
}
