# Unbalanced cloned diallel in a lattice for the model-162 report test: the
# trial is written to clonado.txt and fitted by REML with lme4; the
# components, the parents' and the clones' predictions printed at the end
# are kept as constants in tests/test_dialelo_execucao.cpp.
# Run: Rscript clonado.R (in this folder).
#
# y = replicate + 0.5 (A[father] + A[mother]) + clone + cross + incomplete block + e:
# every cross has three clones, each clone planted in both replicates with
# one or two plants; the parents' effects A enter each record through both
# parents with the coefficient 0.5 (one table of parents), so the term is
# built as a multi-membership design replacing the rows of a placeholder term.
suppressMessages(library(lme4))
set.seed(20261220)
p <- 5
pares <- t(combn(p, 2))                      # 10 crosses, every pair once
nc <- nrow(pares)
g <- rnorm(p, 0, 1.5)
s <- rnorm(nc, 0, 0.6)
clone <- matrix(rnorm(nc * 3, 0, 0.8), nc, 3)
linhas <- list()
id <- 0
for (r in 1:2) {
  ordem <- sample(nc)                         # crosses into 2 incomplete blocks of 5
  efeitoBloco <- rnorm(2, 0, 0.5)
  for (k in 1:nc) {
    j <- ordem[k]
    h <- (k - 1) %/% 5 + 1
    for (c in 1:3) {
      nplantas <- sample(1:2, 1)             # unbalanced: 1 or 2 plants per clone and replicate
      for (t in 1:nplantas) {
        id <- id + 1
        y <- 20 + 0.7 * r + 0.5 * (g[pares[j, 1]] + g[pares[j, 2]]) + s[j] + clone[j, c] + efeitoBloco[h] +
          rnorm(1, 0, 1)
        linhas[[id]] <- data.frame(ind = sprintf("I%03d", id), pai = sprintf("P%d", pares[j, 1]),
                                   mae = sprintf("P%d", pares[j, 2]), rep = sprintf("R%d", r),
                                   clone = sprintf("C%02dK%d", j, c), cruz = sprintf("C%02d", j),
                                   bloc = sprintf("R%dH%d", r, h), arv = t, y = round(y, 3))
      }
    }
  }
}
d <- do.call(rbind, linhas)
write.table(d, "clonado.txt", quote = FALSE, row.names = FALSE, col.names = c("Ind", "Pai", "Mae", "Rep",
            "Clone", "Cruz", "Bloco", "Arvore", "Y"))

d <- read.table("clonado.txt", header = TRUE, stringsAsFactors = TRUE)
# A placeholder factor with every parent among its levels (its rows are
# replaced below).
d$Genitor <- factor(sprintf("P%d", (seq_len(nrow(d)) - 1) %% p + 1), levels = sprintf("P%d", 1:p))
lf <- lFormula(Y ~ Rep + (1 | Genitor) + (1 | Clone) + (1 | Cruz) + (1 | Bloco), data = d, REML = TRUE)
# Replace the placeholder rows of the parents' term by 0.5 father + 0.5 mother.
k <- which(names(lf$reTrms$cnms) == "Genitor")
inicio <- lf$reTrms$Gp[k] + 1
fim <- lf$reTrms$Gp[k + 1]
Zg <- matrix(0, p, nrow(d))
for (i in seq_len(nrow(d))) {
  a <- as.integer(sub("P", "", d$Pai[i]))
  b <- as.integer(sub("P", "", d$Mae[i]))
  Zg[a, i] <- Zg[a, i] + 0.5
  Zg[b, i] <- Zg[b, i] + 0.5
}
Zt <- as.matrix(lf$reTrms$Zt)
Zt[inicio:fim, ] <- Zg[match(levels(lf$reTrms$flist$Genitor), sprintf("P%d", 1:p)), ]
lf$reTrms$Zt <- as(Matrix::Matrix(Zt, sparse = TRUE), "dgCMatrix")
dev <- do.call(mkLmerDevfun, lf)
opt <- optimizeLmer(dev, control = list(xtol_abs = 1e-12, ftol_abs = 1e-14))
m <- mkMerMod(environment(dev), opt, lf$reTrms, fr = lf$fr)
vc <- as.data.frame(VarCorr(m))
print(vc[, c("grp", "vcov")], digits = 10)
print(ranef(m)$Genitor, digits = 10)
print(ranef(m)$Cruz, digits = 10)
print(head(ranef(m)$Clone, 6), digits = 10)
cat("blocos fixos:", format(fixef(m), digits = 10), "\n")
