// The run-time layer is split by concern; see the headers in this folder.
