#include "schema.h"

// The pieces' text is kept once, in pieces; piece_text indexes it (external content), kept up to
// date by the two triggers.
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
  format TEXT NOT NULL,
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
  font TEXT NOT NULL,
  letter_width INTEGER NOT NULL,
  aspect TEXT NOT NULL,
  ice INTEGER NOT NULL,
  data_type INTEGER NOT NULL,
  file_type INTEGER NOT NULL,
  names TEXT NOT NULL,
  art TEXT NOT NULL
);
CREATE INDEX pieces_source ON pieces(source);
CREATE INDEX pieces_year ON pieces(year);
CREATE VIRTUAL TABLE piece_text USING fts5(
  title, author, grp, comments, names, art,
  content='pieces', content_rowid='id', tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER pieces_indexed AFTER INSERT ON pieces BEGIN
  INSERT INTO piece_text(rowid, title, author, grp, comments, names, art)
  VALUES (new.id, new.title, new.author, new.grp, new.comments, new.names, new.art);
END;
CREATE TRIGGER pieces_unindexed AFTER DELETE ON pieces BEGIN
  INSERT INTO piece_text(piece_text, rowid, title, author, grp, comments, names, art)
  VALUES ('delete', old.id, old.title, old.author, old.grp, old.comments, old.names, old.art);
END;
PRAGMA application_id = 1363953986;
PRAGMA user_version = 1;
)sql";
