-- wrk script: sends the paths of the file named by PATHS in turn; each wrk
-- thread starts at its own place in the file, so no two send the same add.
local paths = {}
local index = 0

function init(args)
  for line in io.lines(os.getenv("PATHS")) do paths[#paths + 1] = line end
  index = ((id or 0) * 150001) % #paths
end

local thread_count = 0
function setup(thread)
  thread:set("id", thread_count)
  thread_count = thread_count + 1
end

function request()
  index = index + 1
  if index > #paths then index = 1 end
  return wrk.format("GET", paths[index])
end

function done(summary, latency, requests)
  io.write(string.format("p50 %.2f ms  p99 %.2f ms  non-2xx %d\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, summary.errors.status))
end
