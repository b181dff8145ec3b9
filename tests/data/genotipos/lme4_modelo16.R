# Expected numbers of the lattice clone test (models 16 and 17) on an
# unbalanced trial, from an independent mixed-model package.
# Run from this folder:  Rscript lme4_modelo16.R
# Writes modelo16.txt (the trial, in the engine's data layout: record,
# clone, replicate, incomplete block, tree, trait) and prints the REML
# components and the clones' BLUPs that the test keeps as constants.
suppressMessages(library(lme4))
set.seed(20261217)
clones <- 12; reps <- 3; blocos <- 4; porBloco <- 3
g <- rnorm(clones, 0, 1.1)
linhas <- list()
for (r in 1:reps) {
  ordem <- sample(clones)
  efRep <- rnorm(1, 0, 2)
  for (b in 1:blocos) {
    efBloco <- rnorm(1, 0, 0.8)
    for (k in 1:porBloco) {
      j <- ordem[(b - 1) * porBloco + k]
      y <- 20 + efRep + efBloco + g[j] + rnorm(1, 0, 1)
      linhas[[length(linhas) + 1]] <- data.frame(clone = sprintf("C%02d", j), rep = paste0("R", r),
                                                 bloco = sprintf("R%dI%d", r, b), y = round(y, 4))
    }
  }
}
d <- do.call(rbind, linhas)
d <- d[-c(5, 17, 29), ]  # three plots lost: unbalanced
d$registro <- paste0("P", seq_len(nrow(d)))
write.table(data.frame(d$registro, d$clone, d$rep, d$bloco, 1, sprintf("%.4f", d$y)), "modelo16.txt",
            quote = FALSE, row.names = FALSE, col.names = c("Planta", "Clone", "Rep", "Bloco", "Arvore", "Altura"))
m <- lmer(y ~ rep + (1 | clone) + (1 | bloco), data = d, REML = TRUE,
          control = lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6)))
vc <- as.data.frame(VarCorr(m))
cat(sprintf("Vg    %.10f\n", vc$vcov[vc$grp == "clone"]))
cat(sprintf("Vbloc %.10f\n", vc$vcov[vc$grp == "bloco"]))
cat(sprintf("Ve    %.10f\n", vc$vcov[vc$grp == "Residual"]))
# The general mean: the mean of the replicate levels (intercept plus the mean of the contrasts).
b <- fixef(m)
cat(sprintf("media %.10f\n", b[1] + sum(b[-1]) / reps))
re <- ranef(m)$clone
o <- order(-re[, 1])
for (k in o) cat(sprintf("%s %.10f\n", rownames(re)[k], re[k, 1]))
