#!/usr/bin/env python3
"""Runs bench_ftp_upload and compares 32 MiB sent through the FTP job runner with one
curl_easy_perform of the same file to the same pyftpdlib site, log-in included in both.
Each repetition is one upload of each, in a random order; prints the median times and
the ratio; exits with 1 when the ratio is above 1.2, with 2 on a build that is not
Release.

Usage: bench/online/ftp_upload_ratio.py <bench_ftp_upload binary>
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from bench_results import check_pairs  # noqa: E402

CASES = [
    ("upload", "FtpJobRunnerUpload/iterations:1/real_time",
     "CurlEasyPerformUpload/iterations:1/real_time", 1.2),
]
REPETITIONS = 3


if __name__ == "__main__":
    sys.exit(check_pairs(__doc__, CASES, REPETITIONS))
