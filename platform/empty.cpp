// Keeps a folder's library non-empty while it has no sources of its own.
