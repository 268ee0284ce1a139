"""The local simulator of every service the Quorvex client talks to."""
