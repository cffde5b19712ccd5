#include "schema.h"

// piece_text indexes the pieces' words and keeps them (the art's words only there), its rowid the
// piece's id, so that the rows of pieces stay small and quick to read; its index of first letters
// makes a search of one letter as quick as the others. Fonts and formats are looked up by their
// beginnings in any case (LIKE), which their indexes serve.
const char* const LibrarySchema = R"sql(
CREATE TABLE sources(
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL,
  is_pack INTEGER NOT NULL,
  diz TEXT NOT NULL DEFAULT '',
  problems TEXT NOT NULL DEFAULT ''
);
CREATE TABLE pieces(
  id INTEGER PRIMARY KEY,
  source INTEGER NOT NULL REFERENCES sources(id),
  entry TEXT NOT NULL,
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  format TEXT NOT NULL COLLATE NOCASE,
  size INTEGER NOT NULL,
  has_sauce INTEGER NOT NULL,
  title TEXT NOT NULL,
  author TEXT NOT NULL,
  grp TEXT NOT NULL,
  date TEXT NOT NULL,
  year INTEGER NOT NULL,
  comments TEXT NOT NULL,
  width INTEGER NOT NULL,
  rows INTEGER NOT NULL,
  font TEXT NOT NULL COLLATE NOCASE,
  letter_width INTEGER NOT NULL,
  aspect TEXT NOT NULL,
  ice INTEGER NOT NULL,
  data_type INTEGER NOT NULL,
  file_type INTEGER NOT NULL
);
CREATE INDEX pieces_source ON pieces(source);
CREATE INDEX pieces_year ON pieces(year);
CREATE INDEX pieces_font ON pieces(font);
CREATE INDEX pieces_format ON pieces(format);
CREATE VIRTUAL TABLE piece_text USING fts5(
  title, author, grp, comments, names, art, tokenize='unicode61 remove_diacritics 2', prefix='1');
PRAGMA application_id = 1363953986;
PRAGMA user_version = 1;
)sql";
