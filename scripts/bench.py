"""The body of scripts/bench. A time is the median of runs that alternate with its yardstick's."""

import statistics
import subprocess
import time

from sandbox import UBUNTU_HOSTS, Sandbox

PING_LOOP = 'for host; do ping -O -n "-W 2" "-i 1" "-t 255" "-c 1" -- "$host" || exit; done'


def milliseconds(box, command):
    start = time.perf_counter()
    subprocess.run(command, env=box.environment, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000


def compare(box, title, command, yardstick, runs, goal):
    pairs = [(milliseconds(box, command), milliseconds(box, yardstick)) for _ in range(runs)]
    ours, theirs = map(statistics.median, zip(*pairs))
    print(f"{title}: {ours:.2f} ms / {theirs:.2f} ms = {ours / theirs:.3f} (goal: at most {goal})")


def publish_mirrors(box, count, delay):
    hosts = [f"mirror{number}.example" for number in range(count)]
    box.publish(*(box.add_mirror(host, delay) for host in hosts))
    return hosts


def peak_mebibytes(box):
    status, out, kibibytes = box.run("lorvex", under=["time", "--format=%M"])
    if status != 0 or "Timeout" in out:
        raise RuntimeError(f"the run went wrong, with status {status}")
    return int(kibibytes) / 1024


def main():
    with Sandbox() as box:
        compare(box, "--version against /bin/true", [box.PROGRAM, "--version"], ["/bin/true"],
                runs=1000, goal=2.5)

        for host in UBUNTU_HOSTS:
            box.add_mirror(host, 10)
        hosts = publish_mirrors(box, 50, 10) + UBUNTU_HOSTS
        compare(box, "50 mirrors at 10 ms against a shell loop of the same 53 pings",
                [box.PROGRAM, "lorvex"], ["sh", "-c", PING_LOOP, "-", *hosts], runs=15, goal=1.08)

        publish_mirrors(box, 2000, 0)
        peak = statistics.median(peak_mebibytes(box) for _ in range(3))
        print(f"peak memory with 2,000 mirrors: {peak:.1f} MiB (goal: at most 12)")


main()
