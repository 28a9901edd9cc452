// The CPU the browser's page takes, for the page's benchmarks.
import { readdirSync, readFileSync } from "node:fs";

// CPU nanoseconds of every renderer and GPU process below the given process.
export function childCpu(browserPid) {
  const parents = new Map();
  const kinds = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "latin1");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
      const type = readFileSync(`/proc/${entry}/cmdline`, "latin1").match(/--type=([a-z-]+)/);
      if (type) kinds.set(Number(entry), type[1]);
    } catch {
      // gone while we looked
    }
  }
  const under = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === browserPid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, kind] of kinds) {
    if ((kind !== "renderer" && kind !== "gpu-process") || !under(pid)) continue;
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "latin1").split(" ")[0]);
      }
    } catch {
      // gone while we looked
    }
  }
  return total;
}
