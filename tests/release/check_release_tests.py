#!/usr/bin/env python3
"""Shows that check_release.py finds the faults a release can have: each case copies a real
release (dist/, made by scripts/release.sh), spoils one thing in it and expects the check to
name that fault; the untouched copy must pass. Run after scripts/release.sh."""
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_release  # noqa: E402

DIST = check_release.ROOT / "dist"


def rewrite_zip(path, change):
    """Writes the zip again with change(list of [ZipInfo, data]) applied to its entries."""
    with zipfile.ZipFile(path) as archive:
        entries = [[info, archive.read(info)] for info in archive.infolist()]
    change(entries)
    with zipfile.ZipFile(path, "w") as archive:
        for info, data in entries:
            archive.writestr(info, data)


def entry(entries, name):
    """The [ZipInfo, data] of the entry of that name."""
    return next(e for e in entries if e[0].filename == name)


def resum(dist):
    """SHA256SUMS made right again after a change, so that only the change itself is wrong."""
    sums = dist / "SHA256SUMS"
    lines = []
    for line in sums.read_text().splitlines():
        digest, name = line.split("  ")
        lines.append(f"{hashlib.sha256((dist / name).read_bytes()).hexdigest()}  {name}")
    sums.write_text("\n".join(lines) + "\n")


def without_unreleased(changelog):
    """The changelog's text with nothing under [Unreleased]: its versions' notes as they are."""
    start = changelog.index("## [Unreleased]\n") + len("## [Unreleased]\n")
    end = changelog.index("\n## [", start) + 1
    return changelog[:start] + "\n" + changelog[end:]


def replace_text(path, old, new):
    text = path.read_text(encoding="utf-8")
    assert old in text, f"{old!r} is not in {path}"
    path.write_text(text.replace(old, new, 1), encoding="utf-8")


class CheckRelease(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (DIST / "SHA256SUMS").is_file():
            raise unittest.SkipTest("no release in dist/: run scripts/release.sh first")
        cls.version = check_release.project_version(check_release.ROOT)
        cls.zip_name = f"cardferry-{cls.version}-windows-x64.zip"

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="check-release-"))
        self.dist = self.work / "dist"
        shutil.copytree(DIST, self.dist)
        self.zip = self.dist / self.zip_name
        self.installer = self.dist / "manifests/winget/Cardferry.Cardferry.installer.yaml"
        self.scoop = self.dist / "manifests/scoop/cardferry.json"
        self.locale = self.dist / "manifests/winget/Cardferry.Cardferry.locale.en-US.yaml"

    def tearDown(self):
        shutil.rmtree(self.work)

    def failures(self):
        return check_release.Checker(self.dist, check_release.ROOT).run()

    def assertFinds(self, words):
        failures = self.failures()
        self.assertTrue(any(words in f for f in failures),
                        f"no failure says {words!r}: {failures}")

    def test_the_release_as_made_passes(self):
        self.assertEqual(self.failures(), [])

    def test_a_wrong_sum(self):
        sums = self.dist / "SHA256SUMS"
        sums.write_text(sums.read_text().replace(sums.read_text()[:8], "00000000", 1))
        self.assertFinds("SHA256SUMS says")
        self.assertFinds("sha256sum --check SHA256SUMS fails")

    def test_a_fourth_file_in_the_zip(self):
        rewrite_zip(self.zip, lambda e: e.append([zipfile.ZipInfo("notes.txt", e[0][0].date_time), b"x"]))
        resum(self.dist)
        self.assertFinds("the zip holds")

    def test_entries_in_another_order(self):
        rewrite_zip(self.zip, lambda e: e.reverse())
        resum(self.dist)
        self.assertFinds("the zip holds")

    def test_another_program_in_the_zip(self):
        def change(entries):
            entries[0][1] = entries[0][1][:-1] + b"\x01"
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("the program in the zip is not dist/cardferry.exe")

    def test_a_program_other_than_the_one_built(self):
        built = self.work / "built.exe"
        built.write_bytes((self.dist / "cardferry.exe").read_bytes() + b"\0")
        failures = check_release.Checker(self.dist, check_release.ROOT, built).run()
        self.assertTrue(any("not the one built" in f for f in failures), failures)

    def replace_program(self, change):
        """The program changed the same way in dist/ and in the zip, with SHA256SUMS to match."""
        exe = change((self.dist / "cardferry.exe").read_bytes())
        (self.dist / "cardferry.exe").write_bytes(exe)

        def put(entries):
            entries[0][1] = exe
        rewrite_zip(self.zip, put)
        resum(self.dist)

    def test_a_program_stamped_with_the_time_it_was_built(self):
        def stamp(exe):
            pe = struct.unpack_from("<I", exe, 0x3C)[0]
            return exe[:pe + 8] + struct.pack("<I", int(time.time())) + exe[pe + 12:]
        self.replace_program(stamp)
        self.assertFinds("cardferry.exe's header is stamped")

    def test_a_program_that_holds_the_build_path(self):
        path = str(check_release.ROOT).encode("utf-8")
        self.replace_program(lambda exe: exe + b"\0" + path + b"/src/base/bytes.h\0")
        self.assertFinds("cardferry.exe holds the build path")

    def test_an_entry_dated_now(self):
        def change(entries):
            entry(entries, "README.txt")[0].date_time = (2030, 1, 2, 3, 4, 6)
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt in the zip is dated")

    def test_an_entry_with_another_mode(self):
        def change(entries):
            entry(entries, "LICENSE.txt")[0].external_attr = 0o100600 << 16
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("LICENSE.txt in the zip has the mode")

    def test_a_read_me_with_bare_line_feeds(self):
        def change(entries):
            readme = entry(entries, "README.txt")
            readme[1] = readme[1].replace(b"\r\n", b"\n")
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt in the zip does not end every line with CR LF")

    def test_a_winget_hash_of_another_file(self):
        exe_sha = hashlib.sha256((self.dist / "cardferry.exe").read_bytes()).hexdigest()
        zip_sha = hashlib.sha256(self.zip.read_bytes()).hexdigest()
        replace_text(self.installer, zip_sha.upper(), exe_sha.upper())
        self.assertFinds("the winget InstallerSha256")

    def test_a_winget_version_left_from_before(self):
        replace_text(self.dist / "manifests/winget/Cardferry.Cardferry.yaml",
                     f"PackageVersion: '{self.version}'", "PackageVersion: '0.0.9'")
        self.assertFinds("the winget version manifest has the version")

    def test_a_winget_version_that_yaml_reads_as_a_number(self):
        replace_text(self.installer, f"PackageVersion: '{self.version}'",
                     f"PackageVersion: {self.version}")
        self.assertFinds("the winget installer manifest has the version")

    def test_a_misspelt_winget_field(self):
        replace_text(self.installer, "NestedInstallerType:", "NestedInstalerType:")
        self.assertFinds("unknown fields ['NestedInstalerType']")

    def test_a_winget_installer_for_another_architecture(self):
        replace_text(self.installer, "Architecture: x64", "Architecture: x86")
        self.assertFinds("the winget installer is not x64")

    def test_a_scoop_hash_of_another_file(self):
        zip_sha = hashlib.sha256(self.zip.read_bytes()).hexdigest()
        replace_text(self.scoop, zip_sha, "0" * 64)
        self.assertFinds("the scoop hash")

    def test_a_scoop_version_that_is_a_number(self):
        replace_text(self.scoop, f'"version": "{self.version}"', f'"version": {self.version}')
        self.assertFinds("the scoop version is")

    def test_a_scoop_download_of_another_name(self):
        replace_text(self.scoop, self.zip_name, "cardferry.zip")
        self.assertFinds("the scoop download address")

    def replace_companion(self, change, names=("cardferry.com", "cardferry-console.exe")):
        """The companion changed the same way under each of the names given."""
        def put(entries):
            for name in names:
                e = entry(entries, name)
                e[1] = change(e[1])
        rewrite_zip(self.zip, put)
        resum(self.dist)

    def test_a_companion_of_the_gui_subsystem(self):
        def gui(com):
            pe = struct.unpack_from("<I", com, 0x3C)[0]
            return com[:pe + 92] + struct.pack("<H", 2) + com[pe + 94:]
        self.replace_companion(gui)
        self.assertFinds("cardferry.com is of the subsystem 2, not 3 (console)")

    def test_a_companion_stamped_with_the_time_it_was_built(self):
        def stamp(com):
            pe = struct.unpack_from("<I", com, 0x3C)[0]
            return com[:pe + 8] + struct.pack("<I", int(time.time())) + com[pe + 12:]
        self.replace_companion(stamp)
        self.assertFinds("cardferry.com's header is stamped")

    def test_a_companion_of_another_company(self):
        def company(com):
            old = "The Cardferry developers".encode("utf-16-le")
            assert old in com
            return com.replace(old, "The Cardferry Company Ltd".encode("utf-16-le")[:len(old)])
        self.replace_companion(company)
        self.assertFinds("is not cardferry.com's company")

    def test_a_winget_command_that_is_not_the_companion(self):
        self.replace_companion(lambda com: com + b"\0", names=("cardferry-console.exe",))
        self.assertFinds("cardferry-console.exe in the zip is not the console companion")
        self.assertFinds("the winget command 'cardferry-console.exe' is not the console companion")

    def test_a_winget_command_of_the_window(self):
        replace_text(self.installer, "RelativeFilePath: cardferry-console.exe",
                     "RelativeFilePath: cardferry.exe")
        self.assertFinds("the winget nested files are")
        self.assertFinds("the winget command 'cardferry.exe' is not the console companion")

    def test_a_winget_command_that_winget_does_not_take(self):
        replace_text(self.installer, "RelativeFilePath: cardferry-console.exe",
                     "RelativeFilePath: cardferry.com")
        self.assertFinds("the winget nested file 'cardferry.com' is not an .exe")

    def test_a_winget_publisher_other_than_the_version_blocks(self):
        replace_text(self.locale, "Publisher: 'The Cardferry developers'", "Publisher: 'Cardferry'")
        self.assertFinds("is not cardferry.exe's company")
        self.assertFinds("is not cardferry.com's company")

    def test_winget_addresses_missing_or_elsewhere(self):
        text = self.locale.read_text(encoding="utf-8")
        self.locale.write_text("".join(line for line in text.splitlines(keepends=True)
                                       if not line.startswith("PublisherUrl:")),
                               encoding="utf-8")
        replace_text(self.locale, "releases/LICENSE.txt", "LICENSE")
        self.assertFinds("the winget PublisherUrl None is no address")
        self.assertFinds("is not the LICENSE.txt published beside the zip")

    def test_winget_release_notes_not_the_changelogs(self):
        replace_text(self.locale, "The first release.", "The second release.")
        self.assertFinds("the winget ReleaseNotes are not the notes")

    def test_winget_release_notes_that_leave_a_command_out(self):
        text = self.locale.read_text(encoding="utf-8")
        self.assertIn("`--restore`", text)
        self.locale.write_text(text.replace("`--restore`", "restore"), encoding="utf-8")
        self.assertFinds("the winget ReleaseNotes do not name the command --restore")

    def test_descriptions_that_leave_a_kind_out(self):
        replace_text(self.locale, ".vmc and .vm2 images", ".vmc images")
        replace_text(self.scoop, ".psv) and", ") and")
        self.assertFinds("the winget Description does not name ['.vm2']")
        self.assertFinds("the scoop description does not name ['.psv']")

    def test_a_read_me_that_does_not_say_how_powershell_runs_it(self):
        def change(entries):
            readme = entry(entries, "README.txt")
            readme[1] = readme[1].replace(b"PowerShell", b"the shell").replace(b".vm2", b".vmx")
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt does not mention PowerShell")
        self.assertFinds("README.txt does not mention .vm2")

    def test_a_read_me_that_does_not_say_which_folders_beside_it_are_the_games(self):
        def change(entries):
            readme = entry(entries, "README.txt")
            readme[1] = readme[1].replace(b'"rvxnr2port"', b"another name")
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt does not mention rvxnr2port")

    def test_a_published_license_other_than_the_zips(self):
        (self.dist / "LICENSE.txt").write_bytes(b"MIT License\r\n")
        self.assertFinds("dist/LICENSE.txt is not the license in the zip")

    def test_a_scoop_command_of_the_window(self):
        replace_text(self.scoop, '"bin": "cardferry.com"', '"bin": "cardferry.exe"')
        self.assertFinds("the scoop bin is 'cardferry.exe', not the console companion")

    def test_a_scoop_manifest_without_checkver(self):
        manifest = json.loads(self.scoop.read_text(encoding="utf-8"))
        del manifest["checkver"]
        self.scoop.write_text(json.dumps(manifest, indent=4), encoding="utf-8")
        self.assertFinds("the scoop manifest has the fields")
        self.assertFinds("the scoop checkver {} does not find the version")

    def test_a_scoop_autoupdate_fixed_to_this_version(self):
        replace_text(self.scoop, "cardferry-$version-windows", f"cardferry-{self.version}-windows")
        self.assertFinds("the scoop autoupdate address")

    def test_a_scoop_autoupdate_hash_from_elsewhere(self):
        replace_text(self.scoop, "$baseurl/SHA256SUMS", "$baseurl/sums.txt")
        self.assertFinds("the scoop autoupdate takes its hash from")

    def test_a_placeholder_release_without_its_warning(self):
        text = self.installer.read_text(encoding="utf-8")
        self.assertIn("example.invalid", text, "this case needs a release with the placeholder")
        self.installer.write_text("".join(line for line in text.splitlines(keepends=True)
                                          if "placeholder" not in line), encoding="utf-8")
        self.assertFinds("Cardferry.Cardferry.installer.yaml does not warn")

    def test_a_release_with_real_addresses_carries_no_warning(self):
        """The same programs released for a real download folder named after the version:
        no placeholder warning anywhere, and scoop's next address follows the version."""
        with zipfile.ZipFile(self.zip) as archive:
            (self.work / "cardferry.com").write_bytes(archive.read("cardferry.com"))
        real = self.work / "real"
        base = f"https://downloads.example.org/cardferry/v{self.version}/"
        # A release meant for publishing: of a changelog with nothing under [Unreleased].
        changelog = self.work / "CHANGELOG.md"
        changelog.write_text(without_unreleased(
            (check_release.ROOT / "CHANGELOG.md").read_text(encoding="utf-8")), encoding="utf-8")
        made = subprocess.run(
            [sys.executable, str(check_release.ROOT / "scripts/release_files.py"),
             "--exe", str(self.dist / "cardferry.exe"), "--companion",
             str(self.work / "cardferry.com"), "--version", self.version, "--epoch",
             str(check_release.commit_time(check_release.ROOT)), "--base-url", base,
             "--homepage", "https://example.org/cardferry/", "--readme",
             str(check_release.ROOT / "res/player-readme.txt"), "--license",
             str(check_release.ROOT / "LICENSE"), "--changelog", str(changelog), "--out",
             str(real)],
            capture_output=True, text=True)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertNotIn("placeholder", made.stderr)
        old = os.environ.get("RELEASE_BASE_URL")
        os.environ["RELEASE_BASE_URL"] = base
        try:
            self.assertEqual(check_release.Checker(real, check_release.ROOT).run(), [])
        finally:
            if old is None:
                del os.environ["RELEASE_BASE_URL"]
            else:
                os.environ["RELEASE_BASE_URL"] = old
        scoop = json.loads((real / "manifests/scoop/cardferry.json").read_text(encoding="utf-8"))
        self.assertNotIn("##", scoop)
        self.assertEqual(scoop["autoupdate"]["architecture"]["64bit"]["url"],
                         "https://downloads.example.org/cardferry/v$version/"
                         "cardferry-$version-windows-x64.zip")

    def make_release(self, changelog_text, *options):
        """release_files.py run on the programs released, with this changelog, into a folder
        of its own; the finished process."""
        with zipfile.ZipFile(self.zip) as archive:
            (self.work / "cardferry.com").write_bytes(archive.read("cardferry.com"))
        changelog = self.work / "CHANGELOG.md"
        changelog.write_text(changelog_text, encoding="utf-8")
        return subprocess.run(
            [sys.executable, str(check_release.ROOT / "scripts/release_files.py"),
             "--exe", str(self.dist / "cardferry.exe"), "--companion",
             str(self.work / "cardferry.com"), "--version", self.version, "--epoch",
             str(check_release.commit_time(check_release.ROOT)), "--base-url",
             "https://example.invalid/cardferry/releases/", "--homepage",
             "https://example.invalid/cardferry/", "--readme",
             str(check_release.ROOT / "res/player-readme.txt"), "--license",
             str(check_release.ROOT / "LICENSE"), "--changelog", str(changelog), "--out",
             str(self.work / "made"), *options],
            capture_output=True, text=True)

    def test_changes_under_unreleased_are_released_only_as_a_trial(self):
        """A changelog that notes changes under [Unreleased] gives no release: the release
        would carry changes that its version's notes do not name. A trial is made, and says so
        in its manifests; with nothing under [Unreleased], the version is released."""
        cut = without_unreleased(
            (check_release.ROOT / "CHANGELOG.md").read_text(encoding="utf-8"))
        pending = cut.replace("## [Unreleased]\n",
                              "## [Unreleased]\n\n### Fixed\n\n- A change of no version yet.\n", 1)
        refused = self.make_release(pending)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("has changes under [Unreleased]", refused.stderr)
        self.assertFalse((self.work / "made").exists())
        trial = self.make_release(pending, "--trial")
        self.assertEqual(trial.returncode, 0, trial.stderr)
        self.assertIn("a trial of the work in progress", trial.stderr)
        installer = (self.work / "made/manifests/winget/Cardferry.Cardferry.installer.yaml")
        self.assertIn("a trial of the work in progress", installer.read_text(encoding="utf-8"))
        shutil.rmtree(self.work / "made")
        released = self.make_release(cut)
        self.assertEqual(released.returncode, 0, released.stderr)
        self.assertNotIn("[Unreleased]", released.stderr)

    def test_a_missing_manifest(self):
        (self.dist / "manifests/winget/Cardferry.Cardferry.locale.en-US.yaml").unlink()
        self.assertFinds("there is no winget manifest Cardferry.Cardferry.locale.en-US.yaml")


if __name__ == "__main__":
    unittest.main(verbosity=1)
